/*
 * Applies curves to components below an animator's entity, and keeps events sorted for the
 * animator to raise.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

// Takes one name per round: "Panel/Cover" finds "Panel", then "Cover" below it. A missing child
// ends the search with null; an empty path returns `from`.
Entity* CurveBinding::FindByPath(Entity& from, std::string_view path) {
    Entity* at = &from;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        engine::Transform* child = at->Transform().Find(name);
        at = child ? &child->GetEntity() : nullptr;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop) {}

AnimationClip& AnimationClip::AddEvent(float time, std::string function) {
    AnimationEvent e{std::clamp(time, 0.0f, length_), std::move(function)};
    // Inserting after equal times keeps events of the same moment in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
    return *this;
}

AnimationClip& AnimationClip::AddCurve(CurveBinding binding) {
    curves_.push_back(std::move(binding));
    return *this;
}

void AnimationClip::Sample(Entity& animatorEntity, float time) const {
    for (const auto& c : curves_)
        if (c.apply) c.apply(animatorEntity, c.curve.Evaluate(time));
}

}  // namespace engine
