/*
 * Uses the enumeration value as an index, so kNames must keep the enumeration's order: 3 gives
 * "Wait", 6 gives an empty name.
 */
#include "game/monster/BehaviorType.h"

#include <array>

std::string_view BehaviorTypeName(BehaviorType type) {
    static constexpr std::array<std::string_view, 6> kNames = {"Patrol", "Chase",      "Attack",
                                                               "Wait",   "CheckSound", "Empty"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::string_view();
}
