#pragma once
// Records that pair a map or a scene with level objects, for scenes that list their variants.
#include "engine/core/Object.h"
#include "game/core/MapType.h"
#include "game/core/Scenes.h"

class KeysChecker;
class Map;
class Trigger;

struct MapVariant {
    MapType mapType = MapType::Town;
    engine::Ref<::Map> map;
};

struct SceneTrigger {
    Scenes mapType = Scenes::Menu;
    engine::Ref<Trigger> mapTrigger;
    engine::Ref<::KeysChecker> keysChecker;
};
