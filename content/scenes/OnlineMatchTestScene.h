#pragma once
// The online match scene (build index 1) as it stands until the match itself is built: a lit floor
// with a few obstacles and a trampoline, and the match spawner as its networked scene object, with
// its movement gate open from the start, so every peer spawns its own avatar (the master client's
// player the monster) and drives it at once.
#include <glm/vec3.hpp>

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace OnlineMatchTestScene {

inline constexpr glm::vec3 kMonsterPoint{0.0f, 0.0f, -12.0f};  // well away from the hiders
inline constexpr glm::vec3 kTrampolineCentre{6.0f, 0.0f, 6.0f};
inline constexpr float kTrampolineHeight = 4.0f;

void Build(engine::Scene& scene);
void Register(engine::World& world);

}  // namespace OnlineMatchTestScene
