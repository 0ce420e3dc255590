#pragma once
// The curtain overlay: a screen-covering image on a canvas drawn over everything, animated by the
// clips "ShowSimple" (closed at once; the state it starts in, so the boot frames stay covered),
// "Show" (closes, then raises "Loading") and "Hide" (opens). The animator runs on real time: the
// curtain is closed from pause and result screens at time scale 0.
#include <memory>

namespace engine {
class AnimatorController;
class Entity;
class World;
}  // namespace engine
class Curtain;

namespace CurtainOverlay {
inline constexpr float kShowSeconds = 0.4f;
inline constexpr float kHideSeconds = 0.4f;
inline constexpr int kSortOrder = 1000;  // above every other canvas

std::shared_ptr<engine::AnimatorController> Controller();
// Builds the overlay as a child of `parent` and returns its Curtain.
Curtain* Build(engine::World& world, engine::Entity* parent);
}  // namespace CurtainOverlay
