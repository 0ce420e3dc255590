#pragma once
// The six states of the AI monster's brain.
#include <cstdint>
#include <string_view>

enum class BehaviorType : std::int32_t {
    Patrol = 0,
    Chase = 1,
    Attack = 2,
    Wait = 3,
    CheckSound = 4,
    Empty = 5,
};

// The value's name ("Patrol"), or "" for a value outside the enumeration.
std::string_view BehaviorTypeName(BehaviorType type);
