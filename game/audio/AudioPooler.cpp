#include "game/audio/AudioPooler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/Progress.h"

using engine::Log;
using engine::Str;

float AudioPooler::ToDb(float volume) {
    if (!(volume > 0.0f)) return -80.0f;
    return std::min(std::sqrt(volume), 1.0f) * 80.0f - 80.0f;
}

void AudioPooler::OnFirstFrame() {
    const EntryPoint* root = EntryPoint::Instance();
    if (!root) Log::Warning("AudioPooler: no composition root; starting with the default settings");
    const Settings settings = root ? root->Progress().settings : Settings();
    ChangeMusicTrack(settings.trackNumber);
    ChangeMusicVolume(settings.music);
    ChangeSoundsVolume(settings.sounds);
}

const Sound* AudioPooler::Find(SoundType soundType) {
    auto it = std::find_if(_sounds.begin(), _sounds.end(),
                           [&](const Sound& s) { return s.soundType == soundType; });
    if (it != _sounds.end() && it->clip) return &*it;
    const auto i = static_cast<std::size_t>(soundType);
    if (i < warnedMissing_.size() && !warnedMissing_[i]) {
        warnedMissing_[i] = true;
        Log::Warning(Str("AudioPooler: no clip for sound ", SoundTypeName(soundType), " (",
                         static_cast<int>(soundType), "); it stays silent"));
    }
    return nullptr;
}

void AudioPooler::PlaySound(SoundType soundType) {
    const Sound* sound = Find(soundType);
    if (!sound) return;
    if (!_globalSource) {
        Log::Error("AudioPooler: no flat source");
        return;
    }
    _globalSource->PlayOneShot(sound->clip);
}

void AudioPooler::PlaySound(SoundType soundType, const glm::vec3& point) {
    const Sound* sound = Find(soundType);
    if (!sound) return;
    auto source =
        std::find_if(_soundSources.begin(), _soundSources.end(),
                     [](const engine::Ref<engine::AudioSource>& s) { return s && !s->IsPlaying(); });
    if (source == _soundSources.end()) return;  // a playing source is never cut off
    (*source)->GetEntity().Transform().SetPosition(point);
    (*source)->PlayOneShot(sound->clip);
    OnSound.Raise(point);
}

void AudioPooler::ChangeMusicTrack(int index) {
    if (index < 0 || index >= static_cast<int>(_musicClips.size())) {
        Log::Warning(
            Str("AudioPooler: there is no music track ", index, " (", _musicClips.size(), " tracks)"));
        return;
    }
    const int request = ++musicRequest_;
    if (auto loaded = loadedTracks_.find(index); loaded != loadedTracks_.end()) {
        StartTrack(loaded->second.Asset());
        return;
    }
    LoadTrack(index, request).Forget();
}

engine::Task<void> AudioPooler::LoadTrack(int index, int request) {
    engine::Ref<AudioPooler> self = this;
    engine::AssetHandle<engine::AudioClip> track =
        co_await _musicClips[static_cast<std::size_t>(index)].LoadAsync();
    if (!self) co_return;
    if (track.Succeeded()) loadedTracks_.emplace(index, track);
    if (request != musicRequest_) co_return;  // a newer choice has been made since
    if (!track.Succeeded())
        Log::Warning(Str("AudioPooler: music track ", index, " did not load: ", track.Error()));
    StartTrack(track.Asset());
}

void AudioPooler::StartTrack(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!_musicSource) {
        Log::Error("AudioPooler: no music source");
        return;
    }
    _musicSource->clip = clip;
    if (clip)
        _musicSource->Play();
    else
        _musicSource->Stop();
}

void AudioPooler::ChangeMusicVolume(float volume) { SetLevel(MUSIC, volume); }
void AudioPooler::ChangeSoundsVolume(float volume) { SetLevel(SOUNDS, volume); }

void AudioPooler::SetLevel(std::string_view parameter, float volume) {
    if (!gameAudioMixer) {
        Log::Error(Str("AudioPooler: no mixer for ", parameter));
        return;
    }
    gameAudioMixer->SetFloat(parameter, ToDb(volume));
}
