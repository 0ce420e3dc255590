/*
 * Names a monster type by using its integer value as an index into a table.
 */
#include "game/core/MonsterType.h"

#include <array>

std::string_view MonsterTypeName(MonsterType type) {
    // Must keep the enumerators' order: Frog is 5, the sixth entry.
    static constexpr std::array<std::string_view, 12> kNames = {
        "None",   "Shark",  "TungTung",   "Monkey",   "Crocodile", "Frog",
        "BrrBrr", "Beaver", "TripiTropi", "Balerina", "Assassino", "Cat"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::string_view();
}
