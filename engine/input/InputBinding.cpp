/*
 * Decides whether a binding belongs to a group and whether a mask lets it through.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/InputNames.h"

namespace engine {

bool InputBinding::InGroup(std::string_view group) const {
    for (const auto& g : groupList)
        if (SameName(g, group)) return true;
    return false;
}

bool InputBinding::Admits(const std::optional<std::string>& mask) const {
    // With groupList {"Gamepad"}, the mask "Touch" is refused.
    return !mask || groupList.empty() || InGroup(*mask);
}

}  // namespace engine
