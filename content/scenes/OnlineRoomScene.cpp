#include "content/scenes/OnlineRoomScene.h"

#include "content/scenes/SceneNames.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/online/InterfaceManagerHook.h"

namespace OnlineRoomScene {

void Build(engine::Scene& scene) {
    scene.GetWorld().CreateEntity("InterfaceManagerHook")->AddComponent<InterfaceManagerHook>();
}

void Register(engine::World& world) {
    if (!world.HasScene(SceneNames::OnlineRoom)) world.RegisterScene(SceneNames::OnlineRoom, Build);
}

}  // namespace OnlineRoomScene
