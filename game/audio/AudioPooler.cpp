/*
 * Plays sound effects through one flat source or a pool of positional ones, and runs a single
 * music source with tracks loaded on demand. Start-up applies the saved settings through the same
 * methods that serve later changes. Effects look up their clip with Find; a music choice takes a
 * request number, and a finished load reaches the music source only while its number is the
 * newest. Both volumes pass through ToDb on their way to the mixer.
 */
#include "game/audio/AudioPooler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/Progress.h"

using engine::Log;
using engine::Str;

namespace {
// The first live pool entry that is not playing, or end() when there is none; empty references are
// passed over, so a destroyed entry just makes the pool smaller.
template <class T>
auto FirstIdle(std::vector<engine::Ref<T>>& pool) {
    return std::find_if(pool.begin(), pool.end(),
                        [](const engine::Ref<T>& p) { return p && !p->IsPlaying(); });
}
}  // namespace

float AudioPooler::ToDb(float volume) {
    // The negated test also catches NaN, for which every comparison is false; volume <= 0 would
    // let it through.
    if (!(volume > 0.0f)) return -80.0f;
    // The square root lifts the quiet end: 0.25 gives 0.5 * 80 - 80 = -40 dB and 1 gives 0 dB,
    // where the cap holds larger volumes too.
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
    // The range test comes first, so a value beyond the known types never indexes the flags; it
    // stays silent with no warning.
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
    auto source = FirstIdle(_soundSources);
    auto fx = FirstIdle(_soundFx);
    if (source == _soundSources.end()) return;  // a playing source is never cut off
    // Copied before OnSound: its handlers may change the pools.
    engine::Ref<engine::ParticleSystem> effect = fx != _soundFx.end() ? *fx : nullptr;
    (*source)->GetEntity().Transform().SetPosition(point);
    (*source)->PlayOneShot(sound->clip);
    OnSound.Raise(point);
    if (!effect) return;  // no idle effect: the sound still counts
    effect->GetEntity().Transform().SetPosition(point);
    effect->Play();
}

void AudioPooler::ChangeMusicTrack(int index) {
    if (index < 0 || index >= static_cast<int>(_musicClips.size())) {
        Log::Warning(
            Str("AudioPooler: there is no music track ", index, " (", _musicClips.size(), " tracks)"));
        return;
    }
    // Counted even when the track is already loaded, so that an older load still under way cannot
    // replace it on landing.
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
    // Kept even if the choice is outdated, so picking the track again starts it at once; emplace
    // leaves an existing handle in place when the same track was loaded twice.
    if (track.Succeeded()) loadedTracks_.emplace(index, track);
    // If requests 7 and 8 are both loading and 7 lands last, 7 != 8 and its track is cached but
    // not played.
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
