#pragma once
// The online room scene (build index 2), loaded across the peers by the networking layer: its hook,
// which shows the hub's room view; a lit row of slots, each a Nibbet dressed in its player's outfit
// under a floating nickname, seen by one camera; and the room's controller with its slots.
namespace engine {
class Scene;
class World;
}  // namespace engine

namespace OnlineRoomScene {

// As many slots as the largest room the lobby offers.
inline constexpr int kSlotCount = 5;

void Build(engine::Scene& scene);
// Registers the scene under its name, unless a scene of that name is registered already.
void Register(engine::World& world);

}  // namespace OnlineRoomScene
