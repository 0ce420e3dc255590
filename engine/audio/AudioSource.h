#pragma once
// Plays clips from its entity's position. Play runs the source's own clip (restarting it);
// PlayOneShot runs any clip once beside whatever plays already, so one-shots overlap. IsPlaying
// counts both, one-shots until they end. The settings below are read again every frame, so a
// change reaches sounds that are playing; only `clip` is taken at Play.
//
// A source that is deactivated or destroyed stops all its sounds; a disabled or inactive source
// refuses to play (with a warning).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;         // 0..1 (clamped when mixed)
    float pitch = 1.0f;          // playback speed; below 0.01 counts as 0.01
    bool loop = false;           // for Play; one-shots never loop
    float spatialBlend = 0.0f;   // 0: 2D, the same everywhere; 1: 3D, placed and fading with distance
    float minDistance = 1.0f;    // 3D: full volume up to here
    float maxDistance = 500.0f;  // 3D: no further fading beyond here
    std::shared_ptr<AudioMixerGroup> output;  // no group: straight to the output

    void Play();
    void Stop();  // the source's clip and its one-shots
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    bool IsPlaying() const;

    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    bool CanPlay(const AudioClip* what, const char* operation) const;
};

}  // namespace engine
