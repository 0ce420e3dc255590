#pragma once
// The back end of headless runs and tests: renders nothing, and keeps what each live voice would
// sound like so that tests can read the mix a player would hear.
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double startOffset = 0;
        VoiceMix mix;
    };

    std::string_view Name() const override { return "silent"; }
    void Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
               const VoiceMix& mix) override;
    void Update(VoiceId id, const VoiceMix& mix) override;
    void Stop(VoiceId id) override { voices_.erase(id); }
    void SetPaused(bool paused) override { paused_ = paused; }

    bool Paused() const { return paused_; }
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    // The live voice, or nullptr.
    const Voice* Find(VoiceId id) const;
    // Live voices playing `clip`, in the order they started.
    std::vector<const Voice*> VoicesOf(const AudioClip& clip) const;

private:
    std::map<VoiceId, Voice> voices_;  // ids grow, so this is start order
    bool paused_ = false;
};

}  // namespace engine
