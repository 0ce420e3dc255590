/*
 * Records each started voice in a map under its id, where Update replaces the mix and Find and
 * VoicesOf read it back.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                               const VoiceMix& mix) {
    voices_[id] = Voice{clip, offsetSeconds, mix};
}

void SilentAudioBackend::Update(VoiceId id, const VoiceMix& mix) {
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.mix = mix;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

std::vector<const SilentAudioBackend::Voice*> SilentAudioBackend::VoicesOf(const AudioClip& clip) const {
    // The pointers lead into the map's nodes: other voices may start or stop, but erasing a voice
    // ends its pointer.
    std::vector<const Voice*> out;
    for (const auto& [id, v] : voices_)
        if (v.clip.get() == &clip) out.push_back(&v);
    return out;
}

}  // namespace engine
