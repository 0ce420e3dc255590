#pragma once
// Hearing parameters of an AI monster, held by reference in its EnemyData. HearingType says which
// kind the monster uses.
#include <cstdint>

enum class HearingType : std::int32_t {
    None = 0,
    SimpleHearing = 1,
};

struct Hearing {
    virtual ~Hearing() = default;
};

// Every positional sound played within `radius` metres (inclusive) of the monster is heard.
struct SimpleHearing : Hearing {
    std::uint32_t radius = 0;  // metres (0..100)
};

struct NoneHearing : Hearing {};
