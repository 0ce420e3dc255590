#pragma once
// Where voices are heard. The audio system keeps each voice's time and works out its mix (gain,
// pitch, direction); a back end only renders what it is told. So whether a sound is playing reads
// the same with a sound device, without one, and in tests.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

struct VoiceMix {
    float gain = 1.0f;  // linear; volume, mixer groups and distance already applied
    float pitch = 1.0f;
    bool loop = false;
    // Where the voice comes from, as a unit vector in the listener's space (+X right, +Y up,
    // +Z ahead). Zero: not placed, heard straight on (2D).
    glm::vec3 direction{0.0f};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;

    // Starts voice `id` `offsetSeconds` into `clip`.
    virtual void Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                       const VoiceMix& mix) = 0;
    virtual void Update(VoiceId id, const VoiceMix& mix) = 0;
    virtual void Stop(VoiceId id) = 0;
    // Holds every voice, those started later included, until unpaused.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
