#pragma once
// The boot scene, first in the build list: the composition root's object with the services that
// live for the whole run as its children (they are kept across scene loads with it).
//
//   EntryPoint          EntryPoint
//     SceneLoader       SceneLoader (the loading scene and the scene list)
//     ObjectSpawner     PrefabManagement::ObjectSpawnerSystem
//     Curtain           the curtain overlay (CurtainOverlay.h)
namespace engine {
class Entity;
class Scene;
}  // namespace engine
class EntryPoint;
class SceneLoader;
class Curtain;
namespace PrefabManagement {
class ObjectSpawnerSystem;
}

struct BootObjects {
    engine::Entity* root = nullptr;
    EntryPoint* entryPoint = nullptr;
    SceneLoader* sceneLoader = nullptr;
    PrefabManagement::ObjectSpawnerSystem* objectSpawner = nullptr;
    Curtain* curtain = nullptr;
};

// Builds the objects and sets the composition root's references to them (WireEntryPoint).
void BuildBootScene(engine::Scene& scene);
// The objects alone, without the references.
BootObjects BuildBootObjects(engine::Scene& scene);
// Sets the composition root's references to the boot scene's services.
void WireEntryPoint(const BootObjects& boot);
// The scene loader's loading scene and its list: one entry per Scenes value that can be requested.
void SetUpSceneLoader(SceneLoader& loader);
