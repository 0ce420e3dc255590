#include "content/scenes/BootScene.h"

#include "content/scenes/CurtainOverlay.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/Scene.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/core/Curtain.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"

void SetUpSceneLoader(SceneLoader& loader) {
    loader.loadingScene = engine::SceneRef(SceneNames::Loading);
    loader.scenes.clear();
    for (Scenes s : {Scenes::Menu, Scenes::House, Scenes::Farm, Scenes::Saloon, Scenes::OnlineLobby})
        loader.scenes.push_back({s, engine::SceneRef(std::string(SceneName(s)))});
}

BootObjects BuildBootObjects(engine::Scene& scene) {
    BootObjects boot;
    boot.root = scene.CreateEntity("EntryPoint");
    boot.entryPoint = boot.root->AddComponent<EntryPoint>();
    boot.sceneLoader = scene.CreateEntity("SceneLoader", boot.root)->AddComponent<SceneLoader>();
    SetUpSceneLoader(*boot.sceneLoader);
    boot.objectSpawner =
        scene.CreateEntity("ObjectSpawner", boot.root)->AddComponent<PrefabManagement::ObjectSpawnerSystem>();
    boot.curtain = CurtainOverlay::Build(scene.GetWorld(), boot.root);
    return boot;
}

void WireEntryPoint(const BootObjects& boot) {
    EntryPoint& root = *boot.entryPoint;
    root._sceneLoader = boot.sceneLoader;
    root._objectSpawner = boot.objectSpawner;
    root._curtain = boot.curtain;
}

void BuildBootScene(engine::Scene& scene) { WireEntryPoint(BuildBootObjects(scene)); }
