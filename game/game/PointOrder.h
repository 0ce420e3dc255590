#pragma once
// Choosing designer points at random: the first `count` live points after ordering them by one draw
// each, ascending (equal draws keep the list's order; a destroyed point is left out before the
// draws, with a warning). The level builder and the online spawner choose their points this way.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/game/PointList.h"

template <class Draw>
PointList OrderPoints(const PointList& points, int count, Draw draw) {
    std::vector<std::pair<int, engine::Ref<engine::Entity>>> drawn;
    for (const auto& point : points) {
        if (point)
            drawn.emplace_back(draw(), point);
        else
            engine::Log::Warning("a point of the level is gone; it is left out");
    }
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    PointList chosen;
    for (int i = 0; i < count && i < static_cast<int>(drawn.size()); ++i) chosen.push_back(drawn[i].second);
    return chosen;
}

// A fresh general-purpose generator's order, each draw a non-negative 32-bit number (keys and flasks).
inline PointList ShufflePoints(const PointList& points, int count) {
    engine::RandomGenerator generator;
    return OrderPoints(points, count, [&generator] { return static_cast<int>(generator.Next()); });
}
