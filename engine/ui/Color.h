#pragma once
// Colours are RGBA in 0..1, multiplied component-wise when tinted.
#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace engine {

using Color = glm::vec4;

// A colour of 8 bits per channel, as designers type it.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// Each channel divided by 255.
constexpr Color ToColor(Color32 c) { return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

// "#rrggbb" or "#rrggbbaa" (either case); anything else is nullopt.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
