#pragma once
// Colours are RGBA in 0..1, multiplied component-wise when tinted.
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace engine {

using Color = glm::vec4;

// "#rrggbb" or "#rrggbbaa" (either case); anything else is nullopt.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
