/*
 * Remembers the newest map of each world for static lookup, and passes construction and the four
 * outcomes to the builder member, which holds the match state.
 */
#include "game/level/Map.h"

#include <utility>

#include "engine/core/PerWorld.h"

namespace {

engine::PerWorld<engine::Ref<Map>> gInstance;  // the last map made in each world

}  // namespace

Map* Map::Instance() { return gInstance->Get(); }

// A later map in the same world replaces the earlier one here.
void Map::OnCreate() { *gInstance = this; }

engine::Task<void> Map::Construct(int peopleCount, engine::Ref<GameplayHUD> gameplayHUD) {
    return builder_.Construct(peopleCount, std::move(gameplayHUD));
}

void Map::ShowPlayerWin() { builder_.ShowPlayerWin(); }
void Map::ShowPlayerDefeat() { builder_.ShowPlayerDefeat(); }
void Map::ShowMonsterWin() { builder_.ShowMonsterWin(); }
void Map::ShowMonsterDefeat() { builder_.ShowMonsterDefeat(); }
