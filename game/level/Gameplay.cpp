/*
 * Runs the start of an offline level as one coroutine: an optional path guide, then the level
 * canvas, then the map, then the optional tutorial panels. Each wait can outlast the scene's
 * objects, so the routine keeps checked references and tests them again after resuming. Required
 * pieces throw when missing, while the tutorial pieces are skipped.
 */
#include "game/level/Gameplay.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/EntryPoint.h"
#include "game/hud/GameplayHUD.h"
#include "game/level/Map.h"
#include "game/level/TutorialPieces.h"
#include "game/persistence/Progress.h"

namespace {
const glm::quat kNoRotation(1, 0, 0, 0);
}

void Gameplay::OnFirstFrame() {
    // The task is stored before it is forgotten, so RunTask() can still report on it.
    run_ = Run();
    run_.Forget();
}

engine::Task<void> Gameplay::Run() {
    // Tested after each wait before any member is touched; if this component is gone, the routine
    // ends quietly.
    engine::Ref<Gameplay> self = this;
    EntryPoint* root = EntryPoint::Instance();
    if (!root) throw std::runtime_error("Gameplay: no composition root is running");
    PrefabManagement::ObjectSpawnerSystem* spawner = root->ObjectSpawner();
    if (!spawner) throw std::runtime_error("Gameplay: the composition root has no object spawner");
    // Holding a checked reference lets the code after the guide's wait notice that the spawner has
    // gone, which the raw pointer could not show.
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawnerRef = spawner;
    // The path guide of the first tutorial, shown the map before it is built (placed only when
    // the database has its template).
    if (root->Progress().globalProgress.tutorialStep == GameplayType::Nibbet) {
        // Awaited before the map's Construct is called, so the guide receives the map while it is
        // still unbuilt.
        engine::Task<engine::Ref<engine::Entity>> guide = SpawnOptional(PathRendererKey);
        engine::Ref<engine::Entity> placed = co_await guide;
        if (!self) co_return;
        // The search starts from the placed root and passes true to GetComponentInChildren; a
        // template without a guide is simply left without one.
        IPathGuide* pathGuide = placed ? placed->GetComponentInChildren<IPathGuide>(true) : nullptr;
        if (pathGuide && _map) pathGuide->Construct(*_map);
    }
    // The level canvas.
    if (!spawnerRef) throw std::runtime_error("Gameplay: the object spawner is gone");
    engine::Task<engine::Ref<GameplayHUD>> spawning = spawnerRef->Spawn<GameplayHUD>(
        PrefabKeys::GameplayKeys::GameplayCanvas, glm::vec3(0.0f), kNoRotation);
    engine::Ref<GameplayHUD> canvas = co_await spawning;
    if (!self) co_return;
    if (!canvas) throw std::runtime_error("Gameplay: the level canvas could not be spawned");
    // Stored as soon as it exists, so Canvas() answers even if a later step throws.
    canvas_ = canvas;
    // Not awaited: the map goes on building while the tutorial is placed.
    Map* map = _map.Get();
    // Checked after the canvas is spawned: without a map the canvas remains, but the run ends
    // before the tutorial panels.
    if (!map) throw std::runtime_error("Gameplay: no map is set");
    // Kept in a member because the map's construction runs on beyond this routine; MapTask()
    // exposes it.
    construct_ = map->Construct(_peopleCount, canvas);
    construct_.Forget();
    // The tutorial panels, told the player's side (placed only when the database has them).
    root = EntryPoint::Instance();
    // The composition root is fetched again after the waits, and here its absence merely skips the
    // panels.
    if (root && !root->Progress().globalProgress.tutorialCompleted) {
        engine::Task<engine::Ref<engine::Entity>> tutorial = SpawnOptional(TutorialKey);
        engine::Ref<engine::Entity> placed = co_await tutorial;
        if (!self) co_return;
        ITutorialSelector* selector =
            placed ? placed->GetComponentInChildren<ITutorialSelector>(true) : nullptr;
        // Fetched once more, since loading the panels was another wait.
        root = EntryPoint::Instance();
        if (selector && root) selector->Construct(root->GameplayType);
    }
}

engine::Task<engine::Ref<engine::Entity>> Gameplay::SpawnOptional(const char* key) {
    EntryPoint* root = EntryPoint::Instance();
    PrefabManagement::ObjectSpawnerSystem* spawner = root ? root->ObjectSpawner() : nullptr;
    // A missing spawner and an unknown key both give an empty reference, so callers treat an
    // optional piece as absent and go on.
    if (!spawner || !spawner->HasPrefab(key)) co_return engine::Ref<engine::Entity>();
    engine::Ref<Gameplay> self = this;
    engine::Task<PrefabManagement::TemplatePtr> loading = spawner->GetGameobject(key);
    PrefabManagement::TemplatePtr made = co_await loading;
    // Instantiating needs this component's world, so nothing is made once the component is gone,
    // even if the template has loaded.
    if (!self || !made) co_return engine::Ref<engine::Entity>();
    co_return engine::Ref<engine::Entity>(made->Instantiate(GetWorld(), glm::vec3(0.0f), kNoRotation));
}
