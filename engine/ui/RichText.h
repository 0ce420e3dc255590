#pragma once
// Colour tags in label text: "<color=#rrggbb>" or "<color=#rrggbbaa>" up to "</color>", nested
// freely. The text is split into runs, each with the colour of its innermost open tag (none outside
// every tag). Malformed or unknown tags, and a closing tag with nothing open, are plain text; a tag
// left open colours the text to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // nullopt: the label's own colour
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> ParseColorTags(std::string_view text);

}  // namespace engine
