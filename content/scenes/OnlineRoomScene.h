#pragma once
// The online room scene (build index 2), loaded across the peers by the networking layer: for now
// its hook, which shows the hub's room view with the session's name and its leave button.
namespace engine {
class Scene;
class World;
}  // namespace engine

namespace OnlineRoomScene {

void Build(engine::Scene& scene);
// Registers the scene under its name, unless a scene of that name is registered already.
void Register(engine::World& world);

}  // namespace OnlineRoomScene
