#pragma once
// Playable and AI monsters. Each name is also the template key of that monster's AI template.
#include <string_view>

enum class MonsterType {
    None = 0,
    Shark = 1,
    TungTung = 2,
    Monkey = 3,
    Crocodile = 4,
    Frog = 5,
    BrrBrr = 6,
    Beaver = 7,
    TripiTropi = 8,
    Balerina = 9,
    Assassino = 10,
    Cat = 11,
};

// The value's name ("Shark"), or "" for a value outside the enumeration.
std::string_view MonsterTypeName(MonsterType type);
