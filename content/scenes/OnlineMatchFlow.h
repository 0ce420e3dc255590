#pragma once
// The match flow's networked scene objects of the online match scene: the match clock, the
// statistics and the rules, wired to each other and to the scene's spawner. The match scene is
// registered here as its layout and spawner (OnlineMatchScene) followed by these objects.
namespace engine {
class Scene;
class World;
}  // namespace engine

namespace OnlineMatchFlow {

// Adds the three objects to a built match scene; the rules find the scene's spawner.
void Place(engine::Scene& scene);
// Registers the match scene (build index 1) whole, before OnlineMatchScene::Register.
void Register(engine::World& world);

}  // namespace OnlineMatchFlow
