#pragma once
// The level layouts of the three maps, built into the game from content/levels/maps/*.json at build
// time, so the game finds them wherever it is started from and however it was installed.
#include <string_view>
#include <vector>

namespace MapTexts {
// The text of a layout file ("House.json"); empty for a name that is not built in.
std::string_view Text(std::string_view file);
// The names of the built-in layout files, in name order.
const std::vector<std::string_view>& Files();
}  // namespace MapTexts
