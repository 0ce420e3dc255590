/*
 * Checks whether a source may play, then hands the work to its world's audio system, which holds
 * the voices. No playing state is kept here. Play and PlayOneShot create the system if needed
 * through Of, while Stop and IsPlaying use Find, since without a system nothing can be playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

bool AudioSource::CanPlay(const AudioClip* what, const char* operation) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning(Str("AudioSource '", Name(), "': ", operation, " on a disabled or inactive source"));
        return false;
    }
    if (!what) {
        Log::Warning(Str("AudioSource '", Name(), "': ", operation, " without a clip"));
        return false;
    }
    // An empty clip is turned down without a warning.
    return !what->Empty();
}

void AudioSource::Play() {
    if (!CanPlay(clip.get(), "Play")) return;
    AudioSystem::Of(GetWorld()).Start(*this, true, clip, 1.0f);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Find(GetWorld())) audio->StopVoices(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay(oneShot.get(), "PlayOneShot")) return;
    AudioSystem::Of(GetWorld()).Start(*this, false, std::move(oneShot), volumeScale);
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* audio = AudioSystem::Find(GetWorld());
    return audio && audio->IsPlaying(*this);
}

void AudioSource::OnDeactivate() { Stop(); }
void AudioSource::OnDestroyed() { Stop(); }

}  // namespace engine
