#pragma once
// A value over time: keys joined by straight lines, held flat before the first key and after the last.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time;
    float value;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    static AnimationCurve Constant(float value) { return AnimationCurve({{0.0f, value}}); }
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue) {
        return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
    }

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
