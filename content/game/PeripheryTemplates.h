#pragma once
// The first games' templates and the composition root's effect pool, on a 1920 x 1080 reference
// screen:
//
//   "Tutorial"      root: Canvas (above the HUD), TutorialSelector
//     NibbetTutorial   the hider's paged panel (hidden): three pages (the keys, the monster, the
//                      crystals and flasks), the controls of this device (TutorialEvent picks the
//                      desktop or the touch text), a next button, and the closing page with its
//                      finish button
//     MonsterTutorial  the monster's one page with its button
//   "PathRenderer"  root: PathRenderer with a yellow line renderer
//
// The effect pool (WireEntryPoint): a child of the composition root at the origin, with a dust
// puff for steps and a ring of dust for jumps, each switching itself off when its particles are done.
#include <memory>

#include "engine/assets/ObjectTemplate.h"

namespace engine {
class AssetDatabase;
class Entity;
}  // namespace engine
class EntryPoint;
class FxPooler;

namespace PeripheryTemplates {

inline constexpr const char* kTutorialKey = "Tutorial";
inline constexpr const char* kPathRendererKey = "PathRenderer";

std::shared_ptr<engine::ObjectTemplate> TutorialTemplate();
std::shared_ptr<engine::ObjectTemplate> PathRendererTemplate();
std::shared_ptr<engine::ObjectTemplate> StepEffectTemplate();
std::shared_ptr<engine::ObjectTemplate> JumpEffectTemplate();

// The pool under `parent` (the composition root's object), with both effect templates.
FxPooler& BuildFxPooler(engine::Entity& parent);

// Registers "Tutorial" and "PathRenderer" into `assets`.
void Register(engine::AssetDatabase& assets);
// Fills the composition root's effect pool reference.
void WireEntryPoint(EntryPoint& root);

}  // namespace PeripheryTemplates
