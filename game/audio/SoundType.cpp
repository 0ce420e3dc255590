/*
 * Maps a sound effect to its name; an integer outside 0 to 9 cast to the type matches no case and
 * yields the empty string.
 */
#include "game/audio/SoundType.h"

std::string_view SoundTypeName(SoundType type) {
    // Without a default case, compilers can warn when a new enumerator lacks a name.
    switch (type) {
        case SoundType::TakeCoin:
            return "TakeCoin";
        case SoundType::Jump:
            return "Jump";
        case SoundType::Fail:
            return "Fail";
        case SoundType::Buy:
            return "Buy";
        case SoundType::Victory:
            return "Victory";
        case SoundType::Branch:
            return "Branch";
        case SoundType::Monster:
            return "Monster";
        case SoundType::Teleport:
            return "Teleport";
        case SoundType::Cash:
            return "Cash";
        case SoundType::NoMoney:
            return "NoMoney";
    }
    return "";
}
