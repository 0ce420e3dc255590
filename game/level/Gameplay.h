#pragma once
// The runner of an offline level scene. At the scene's first frame it spawns the level canvas and
// hands it to the scene's Map, which builds the match, and places the tutorial pieces a player who
// has not finished the tutorial needs. A failed step ends the run with a logged error.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/level/IRunner.h"

class GameplayHUD;
class Map;

class Gameplay : public engine::Component, public IRunner {
public:
    static constexpr const char* PathRendererKey = "PathRenderer";
    static constexpr const char* TutorialKey = "Tutorial";

    // ---- designer fields ----
    int _peopleCount = 1;  // hiders of the match, 1 to 6 (the player's hider among them)
    engine::Ref<::Map> _map;

    engine::Task<void> Run() override;
    const engine::Task<void>& RunTask() const { return run_; }
    // The level canvas once spawned.
    GameplayHUD* Canvas() const { return canvas_.Get(); }
    // The map's construction, started by Run and not awaited by it.
    const engine::Task<void>& MapTask() const { return construct_; }

    void OnFirstFrame() override;

private:
    // Spawns an optional template as a plain object when the database has it; its root, or empty.
    engine::Task<engine::Ref<engine::Entity>> SpawnOptional(const char* key);

    engine::Task<void> run_;
    engine::Task<void> construct_;
    engine::Ref<GameplayHUD> canvas_;
};
