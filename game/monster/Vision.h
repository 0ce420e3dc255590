#pragma once
// Sight parameters of an AI monster, held by reference in its EnemyData so that one asset can carry
// either kind. VisionType says which kind the monster uses.
#include <cstdint>

#include "game/game/Layers.h"

enum class VisionType : std::int32_t {
    None = 0,
    SimpleVision = 1,
};

struct Vision {
    virtual ~Vision() = default;
};

// A cone in front of the monster, a range, and a close circle in which it sees all round.
struct SimpleVision : Vision {
    std::uint32_t angle = 80;            // degrees off the forward direction, either side (0..360)
    std::uint32_t distance = 10;         // metres (1..100); a hider this far or farther is not seen
    std::uint32_t criticalDistance = 2;  // metres (1..5); within it the cone is the whole circle
    int mask = Layers::SightMask;        // layers that block or carry the sight line
};

struct NoneVision : Vision {};
