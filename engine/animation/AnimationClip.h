#pragma once
// An animation clip: a length, looping or not, timed events and curves that drive values of
// components. Clips are shared data (several animators play one clip), so a curve names its target
// by a path from the animator's entity and a setter, resolved each time it is applied.
//
//   auto show = std::make_shared<AnimationClip>("Show", 0.5f);
//   show->AddCurve(CurveBinding::Drive<Image>("Cover", AnimationCurve::Linear(0, 0, 0.5f, 1),
//                                              [](Image& i, float a) { i.SetColor({0, 0, 0, a}); }));
//   show->AddEvent(0.5f, "Loading");
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Entity.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;     // seconds into the clip
    std::string function;  // the name listeners subscribe to (Animator::ClipEvent)
};

struct CurveBinding {
    AnimationCurve curve;
    // Applies a sampled value; given the animator's entity.
    std::function<void(Entity& animatorEntity, float value)> apply;

    // Drives a component C found at `path` below the animator's entity: child names separated by
    // '/', empty for the animator's own entity. A missing entity or component is skipped.
    template <class C>
    static CurveBinding Drive(std::string path, AnimationCurve curve, std::function<void(C&, float)> setter) {
        return CurveBinding{std::move(curve),
                            [path = std::move(path), setter = std::move(setter)](Entity& e, float v) {
                                Entity* target = FindByPath(e, path);
                                if (!target) return;
                                if (C* c = target->GetComponent<C>()) setter(*c, v);
                            }};
    }
    static Entity* FindByPath(Entity& from, std::string_view path);
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }  // in time order
    const std::vector<CurveBinding>& Curves() const { return curves_; }

    // An event at `time` (clamped into the clip).
    AnimationClip& AddEvent(float time, std::string function);
    AnimationClip& AddCurve(CurveBinding binding);

    // Applies every curve at `time` seconds into the clip.
    void Sample(Entity& animatorEntity, float time) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationEvent> events_;
    std::vector<CurveBinding> curves_;
};

}  // namespace engine
