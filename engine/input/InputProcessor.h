#pragma once
// Processors a binding applies to its value, in the order written:
//   InvertVector2(invertX, invertY)  negates the chosen components (both by default)
//   ScaleVector2(x, y)               multiplies the components (1 by default)
//   StickDeadzone(min, max)          radial dead zone: a length below `min` reads as zero, a
//                                    length from `max` on as one, and lengths between are mapped
//                                    linearly onto 0..1, keeping the direction. Defaults: min
//                                    0.125 (rest drift of common sticks stays silent) and max 0.925
//                                    (worn sticks that never quite reach the rim still reach 1).
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputValue.h"

namespace engine {

class InputProcessor {
public:
    static constexpr float kDefaultDeadzoneMin = 0.125f;
    static constexpr float kDefaultDeadzoneMax = 0.925f;

    enum class Type { InvertVector2, ScaleVector2, StickDeadzone };

    // Parses a processor list; an unknown processor or parameter, or a malformed item, is left out
    // and described in `problems`.
    static std::vector<InputProcessor> ParseList(std::string_view text, std::vector<std::string>& problems);

    InputValue Apply(InputValue value) const;
    Type GetType() const { return type_; }

private:
    explicit InputProcessor(Type type) : type_(type) {}
    Type type_;
    float x_ = 1.0f, y_ = 1.0f;  // scale factors, or -1/1 for inversion
    float min_ = kDefaultDeadzoneMin, max_ = kDefaultDeadzoneMax;
};

// Applies each processor in turn.
InputValue ApplyProcessors(const std::vector<InputProcessor>& processors, InputValue value);

}  // namespace engine
