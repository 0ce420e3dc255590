/*
 * Runs the voices of one world: it keeps their positions in their clips, computes their mixes and
 * tells the back end what to render. Of, Install and InstallDevice find or create the system, and
 * the world's end-of-frame phase then calls Advance. New voices go through StartVoice and ended
 * ones through StopAt, so the voice list and the back end stay in step. Advance rereads the
 * settings of voices that have a source, moves voices on, ends or wraps them and sends new mixes.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Each world's system. The world owns it through the end-of-frame system that advances it, so it
// goes with the world and this list never names a dead one.
std::vector<std::pair<const World*, AudioSystem*>>& Registry() {
    static std::vector<std::pair<const World*, AudioSystem*>> registry;
    return registry;
}
// Pitches of zero or below are raised to this, so a voice still moves toward its end.
constexpr float kMinPitch = 0.01f;
}  // namespace

AudioSystem* AudioSystem::Find(const World& world) {
    for (auto& [w, system] : Registry())
        if (w == &world) return system;
    return nullptr;
}

AudioSystem& AudioSystem::Of(World& world) {
    if (AudioSystem* existing = Find(world)) return *existing;
    return Install(world, nullptr);
}

// On a world that has a system, only the back end is swapped: voices are stopped on the old one
// and restarted on the new one under the same ids and at their current positions.
AudioSystem& AudioSystem::Install(World& world, std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    if (AudioSystem* existing = Find(world)) {
        for (const Voice& v : existing->voices_) existing->backend_->Stop(v.id);
        existing->backend_ = std::move(backend);
        // The paused state goes over before the voices start, so a paused world stays silent
        // through the swap.
        existing->backend_->SetPaused(existing->paused_);
        for (const Voice& v : existing->voices_)
            existing->backend_->Start(v.id, v.clip, v.position, existing->MixOf(v));
        return *existing;
    }
    std::shared_ptr<AudioSystem> system(new AudioSystem(world, std::move(backend)));
    // The captured shared_ptr keeps the system alive after this function returns.
    world.AddSystem(
        Phase::EndFrame, [system] { system->Advance(); }, "audio");
    return *system;
}

AudioSystem& AudioSystem::InstallDevice(World& world) {
    std::unique_ptr<AudioBackend> device = OpenAlAudioBackend::Open();
    if (!device) Log::Info("Audio: no sound device; sounds play silently");
    return Install(world, std::move(device));
}

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)) {
    Registry().emplace_back(&world, this);
}

AudioSystem::~AudioSystem() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](const auto& e) { return e.second == this; }), r.end());
    for (const Voice& v : voices_) backend_->Stop(v.id);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->SetPaused(paused);
}

void AudioSystem::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position,
                                  float volume) {
    if (!clip) {
        Log::Warning("Audio: PlayClipAtPoint without a clip");
        return;
    }
    if (clip->Empty()) return;
    Voice v;
    v.clip = std::move(clip);
    v.settings.volume = volume;
    v.settings.spatialBlend = 1.0f;
    v.settings.position = position;
    StartVoice(std::move(v));
}

AudioListener* AudioSystem::ActiveListener() const {
    for (auto l = listeners_.rbegin(); l != listeners_.rend(); ++l)
        if (*l && (*l)->IsActiveAndEnabled()) return l->Get();
    return nullptr;
}

AudioSystem::Settings AudioSystem::SettingsOf(const AudioSource& source, bool main) {
    Settings s;
    s.volume = source.volume;
    s.pitch = source.pitch;
    s.loop = main && source.loop;
    s.spatialBlend = source.spatialBlend;
    s.minDistance = source.minDistance;
    s.maxDistance = source.maxDistance;
    s.output = source.output;
    s.position = source.GetEntity().Transform().Position();
    return s;
}

void AudioSystem::Start(AudioSource& owner, bool main, std::shared_ptr<const AudioClip> clip,
                        float volumeScale) {
    if (main)
        for (std::size_t i = voices_.size(); i-- > 0;)
            if (voices_[i].main && voices_[i].owner == &owner) StopAt(i);
    Voice v;
    v.owner = &owner;
    v.owned = true;
    v.main = main;
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.settings = SettingsOf(owner, main);
    StartVoice(std::move(v));
}

void AudioSystem::StartVoice(Voice voice) {
    voice.id = nextVoice_++;
    // Lets Advance skip the frame a voice starts in, whose delta time passed before the sound
    // began.
    voice.startFrame = world_.GetTime().frameCount;
    backend_->Start(voice.id, voice.clip, 0.0, MixOf(voice));
    voices_.push_back(std::move(voice));
}

void AudioSystem::StopVoices(const AudioSource& owner) {
    // Runs backward, because StopAt erases and shifts the later voices down.
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].owned && voices_[i].owner.Get() == &owner) StopAt(i);
}

bool AudioSystem::IsPlaying(const AudioSource& owner) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.owned && v.owner.Get() == &owner; });
}

void AudioSystem::StopAt(std::size_t index) {
    backend_->Stop(voices_[index].id);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first avoids a duplicate and moves a listener added again to the newest place.
    RemoveListener(listener);
    listeners_.emplace_back(&listener);  // the newest is heard from
}

void AudioSystem::RemoveListener(const AudioListener& listener) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; }),
                     listeners_.end());
}

void AudioSystem::Advance() {
    const TimeState& time = world_.GetTime();
    for (std::size_t i = voices_.size(); i-- > 0;) {
        Voice& v = voices_[i];
        if (v.owned) {
            if (!v.owner) {  // its source went without stopping it
                StopAt(i);
                continue;
            }
            v.settings = SettingsOf(*v.owner, v.main);
        }
        // Unscaled time keeps sounds running at their own speed when game time is slowed. A delta
        // of 0.02 s at pitch 2 moves the position by 0.04 s.
        if (!paused_ && v.startFrame < time.frameCount)
            v.position += time.unscaledDeltaTime * std::max(v.settings.pitch, kMinPitch);
        const double length = v.clip->Length();
        if (v.position >= length) {
            if (!v.settings.loop) {
                StopAt(i);
                continue;
            }
            // Keeps the overshoot: 2.5 s into a 2 s loop continues at 0.5 s.
            v.position = std::fmod(v.position, length);
        }
        backend_->Update(v.id, MixOf(v));
    }
}

VoiceMix AudioSystem::MixOf(const Voice& v) const {
    const Settings& s = v.settings;
    VoiceMix mix;
    mix.pitch = std::max(s.pitch, kMinPitch);
    mix.loop = s.loop;
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    float distanceGain = 1.0f;
    if (blend > 0.0f) {
        glm::vec3 from(0.0f);
        glm::quat facing(1, 0, 0, 0);
        // With no active listener, sounds are heard from the origin, facing +Z.
        if (const AudioListener* l = ActiveListener()) {
            from = l->GetEntity().Transform().Position();
            facing = l->GetEntity().Transform().Rotation();
        }
        const glm::vec3 local = glm::inverse(facing) * (s.position - from);
        const float distance = glm::length(local);
        // The floor keeps the division below from hitting zero, and farthest is never under
        // nearest, as std::clamp requires.
        const float nearest = std::max(s.minDistance, 0.01f);
        const float farthest = std::max(s.maxDistance, nearest);
        // With nearest 1 and distance 4 the ratio is 0.25; a blend of 0.5 then gives 1 + 0.5 *
        // (0.25 - 1) = 0.625.
        distanceGain = 1.0f + blend * (nearest / std::clamp(distance, nearest, farthest) - 1.0f);
        if (distance > 1e-4f) {
            // Blend the direction from straight ahead toward the true one.
            const glm::vec3 d = glm::mix(glm::vec3(0, 0, 1), local / distance, blend);
            const float len = glm::length(d);
            // A sound straight behind at blend 0.5 cancels out to zero length; it is then placed
            // straight ahead.
            mix.direction = len > 1e-4f ? d / len : glm::vec3(0, 0, 1);
        }
    }
    const float group = s.output ? s.output->Gain() : 1.0f;
    // Only volume is capped at 1; volumeScale and the group can push the gain above it.
    mix.gain = std::clamp(s.volume, 0.0f, 1.0f) * std::max(v.volumeScale, 0.0f) * group * distanceGain;
    return mix;
}

}  // namespace engine
