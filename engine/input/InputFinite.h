#pragma once
// Fed values that are not finite (a broken driver, a division by zero upstream) read as zero, so
// they never reach an action as NaN.
#include <cmath>
#include <glm/vec2.hpp>

namespace engine {

inline float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
inline glm::vec2 Finite(glm::vec2 v) { return {Finite(v.x), Finite(v.y)}; }

}  // namespace engine
