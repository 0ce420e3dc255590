#pragma once
// The online match scene (build index 1), loaded across peers: the Saloon map built from its layout
// (geometry, volumes, nav meshes and points; it has no moving platforms, which would drift apart
// between peers), its Map as a plain component holding the level's points and match values for the
// spawner (no offline match is started from it: the map's EnemySpawner only carries the monster's
// patrol points), the match spawner with the two avatar templates, and the match clock, statistics
// and rules, each a networked scene object.
#include "game/core/Scenes.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace OnlineMatchScene {

inline constexpr Scenes kMap = Scenes::Saloon;  // the map whose layout the match is built from

void Build(engine::Scene& scene);
void Register(engine::World& world);

}  // namespace OnlineMatchScene
