#pragma once
// Plays a base controller's states with some clips replaced, by the replaced clip's name. An
// override always wraps a plain controller, so overrides never nest.
#include <map>
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> base)
        : base_(std::move(base)) {}

    // Every state whose clip is named `originalClip` plays `replacement` instead (an empty
    // replacement removes the override).
    void SetClip(const std::string& originalClip, std::shared_ptr<const AnimationClip> replacement);

    std::shared_ptr<const AnimatorController> BaseController() const override { return base_; }
    std::shared_ptr<const AnimationClip> ClipFor(const AnimatorState& state) const override;

private:
    std::shared_ptr<const AnimatorController> base_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> overrides_;
};

}  // namespace engine
