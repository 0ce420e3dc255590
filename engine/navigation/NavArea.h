#pragma once
// Navigation areas: a small id (0..15) that every nav-mesh polygon and link carries. An area has a
// cost per metre (1 unless changed) and a bit in an area mask; agents and queries only use areas
// whose bit is set in their mask.
#include <cstdint>

namespace engine {

struct NavArea {
    static constexpr int Walkable = 0;
    // Geometry or volumes of this area are obstacles: nothing walkable is built on or inside them.
    static constexpr int NotWalkable = 1;
    static constexpr int Jump = 2;

    static constexpr int Count = 16;
    static constexpr int AllAreas = -1;  // a mask with every area's bit set

    static constexpr bool IsValid(int area) { return area >= 0 && area < Count; }
    static constexpr int MaskOf(int area) { return IsValid(area) ? (1 << area) : 0; }
};

}  // namespace engine
