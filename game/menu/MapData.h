#pragma once
// One selectable map (designer data): which count unlocks it, and how far it must have come.
#include <memory>

#include "engine/ui/Sprite.h"
#include "game/core/GameplayType.h"
#include "game/core/MapType.h"

struct MapData {
    MapType mapType = MapType::Town;
    std::shared_ptr<const engine::Sprite> mapSprite;
    int countToUnlock = 0;
    // Nibbet: unlocked by the keys collected as hider; any other side: by the hiders caught as monster.
    GameplayType gameplayType = GameplayType::Nibbet;
};
