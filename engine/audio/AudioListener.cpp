/*
 * Enrols the listener with its world's audio system while active and forwards application pauses.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnActivate() { AudioSystem::Of(GetWorld()).AddListener(*this); }
// Uses Find rather than Of, so leaving never creates a system.
void AudioListener::OnDeactivate() {
    if (AudioSystem* audio = AudioSystem::Find(GetWorld())) audio->RemoveListener(*this);
}
void AudioListener::OnApplicationPause(bool paused) { AudioSystem::Of(GetWorld()).SetPaused(paused); }

}  // namespace engine
