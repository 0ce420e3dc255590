#pragma once
// The game's sound effects. Stored and compared as integers.
#include <string_view>

enum class SoundType {
    TakeCoin = 0,
    Jump = 1,
    Fail = 2,
    Buy = 3,
    Victory = 4,
    Branch = 5,
    Monster = 6,
    Teleport = 7,
    Cash = 8,
    NoMoney = 9,
};

inline constexpr int kSoundTypeCount = 10;

// The value's name ("TakeCoin"), or "" for a value outside the enumeration.
std::string_view SoundTypeName(SoundType type);
