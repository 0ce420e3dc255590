#pragma once
// Names in input descriptions and control paths compare without regard to ASCII case.
#include <string_view>

namespace engine {

bool SameName(std::string_view a, std::string_view b);

}  // namespace engine
