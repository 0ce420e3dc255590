#include "content/Game.h"

#include "engine/core/World.h"
#include "game/core/EntryPoint.h"
#include "game/core/Scenes.h"

namespace {
// The boot scene holds the composition root; it is first in the build list so it starts before
// everything else.
void BuildBoot(engine::Scene& scene) {
    engine::Entity* root = scene.CreateEntity("EntryPoint");
    root->AddComponent<EntryPoint>();
}
}  // namespace

void InstallGame(engine::World& world) {
    world.RegisterScene("Boot", BuildBoot);
    for (Scenes s : {Scenes::Menu, Scenes::House, Scenes::Farm, Scenes::Saloon, Scenes::OnlineLobby})
        world.RegisterScene(std::string(SceneName(s)), [](engine::Scene&) {});
    world.SetBuildList({"Boot"});
}
