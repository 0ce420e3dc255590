#pragma once
// One loadable scene of the scene loader's list: the value callers ask for and the scene it loads.
#include "engine/assets/SceneRef.h"
#include "game/core/Scenes.h"

struct SceneToLoad {
    Scenes scene = Scenes::Menu;
    engine::SceneRef sceneReference;
};
