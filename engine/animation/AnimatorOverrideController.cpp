/*
 * Looks replacements up by clip name on every ClipFor call, so SetClip takes effect from the next
 * call.
 */
#include "engine/animation/AnimatorOverrideController.h"

namespace engine {

void AnimatorOverrideController::SetClip(const std::string& originalClip,
                                         std::shared_ptr<const AnimationClip> replacement) {
    if (replacement)
        overrides_[originalClip] = std::move(replacement);
    else
        overrides_.erase(originalClip);
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::ClipFor(const AnimatorState& state) const {
    if (state.clip) {
        auto it = overrides_.find(state.clip->Name());
        // The result is not looked up again: with A mapped to B and B to C, a state holding A gets
        // B.
        if (it != overrides_.end()) return it->second;
    }
    return state.clip;
}

}  // namespace engine
