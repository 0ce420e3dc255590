#pragma once
// The object templates and designer data of the offline match.
//
// Spawned by key from the template database (registered as "Templates/<key>"):
//   "Key"       a gold key on the pick-up layer; its trigger counts it, and it hides once found
//   "Flask"     a blue flask on the pick-up layer; only a FlaskChecker takes it, and it hides once taken
//   "Booster"   a glowing crystal on the pick-up layer, coloured by its kind; taken by the player's
//               character only, it hides itself and its trigger, so it fires once
//   "People"    a computer hider: a Nibbet in a random outfit on the hiders' nav agent, hiding in
//               hiding places; caught, it is deactivated, so nothing chases or steers it any more
//   "GameplayCanvas" and the caught feed's row: LevelCanvas.h
//   "Shark" ... "Cat"  the AI monsters: their model on the monsters' nav agent, with their senses'
//               eye and feet and a root collider tall enough for the hiders' facing ray
// Held by the composition root (WireEntryPoint):
//   the player's Nibbet   third-person controller, input, catchable, hiding, takes flasks, dressed
//                         in the saved outfit; tag "Player", layer 9; its camera follows it; caught,
//                         it stops and vanishes while its camera stays for the result screen
//   the eleven playable monsters  third-person controller, input, catch trigger, eyes; layer 10
// Every character is animated (CharacterAnimation.h); the AI monster is the most important nav
// agent, so it never steps aside for the hiders it hunts.
//   the HUD (LevelCanvas.h) and the boosters' configuration
//
// Layers: hiders 9, monsters 10, pick-ups 11 (which ignore monsters, so monsters never take keys),
// the hiding layer 8 in no sight mask.
#include <memory>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "game/core/MonsterType.h"
#include "game/core/Scenes.h"
#include "game/level/PlayerMonster.h"

namespace engine {
class AssetDatabase;
}
class EntryPoint;
struct BoostersConfig;
struct EnemyData;

namespace LevelTemplates {

// ---- sizes the templates share ----
inline constexpr float kNibbetHeight = 1.2f;  // the hider's capsule (hat included)
inline constexpr float kNibbetRadius = 0.4f;

// A pick-up's trigger volume on `e` (on the pick-up layer) and its model under a new "Model" child,
// which they return; the offline and the online key and flask share them.
engine::Entity& KeyBody(engine::Entity& e);
engine::Entity& FlaskBody(engine::Entity& e);
// Deactivates `e` when `event` is raised (a taken pick-up leaves play).
void HideOn(engine::BoundEvent<>& event, engine::Entity& e);

std::shared_ptr<engine::ObjectTemplate> KeyTemplate();
std::shared_ptr<engine::ObjectTemplate> FlaskTemplate();
std::shared_ptr<engine::ObjectTemplate> BoosterTemplate();
std::shared_ptr<engine::ObjectTemplate> PeopleTemplate();
std::shared_ptr<engine::ObjectTemplate> AiMonsterTemplate(MonsterType type);
std::shared_ptr<engine::ObjectTemplate> PlayerTemplate();
std::shared_ptr<engine::ObjectTemplate> PlayerMonsterTemplate(MonsterType type);
// One entry per monster type, in type order.
std::vector<PlayerMonster> PlayerMonsters();

// Speed 9 m/s for 6 s, jump height 2.6 m for 8 s, invisible for 5 s.
std::shared_ptr<BoostersConfig> Boosters();
// The AI monster's senses and timings on each level: far sight over the open farm, close
// quarters and sharp ears in the saloon, something between in the town. Nullptr for a scene
// that is not a level.
std::shared_ptr<EnemyData> LevelEnemyData(Scenes level);

// Registers the template of every key above into `assets`.
void Register(engine::AssetDatabase& assets);
// Sets the composition root's hider, HUD and playable-monster templates and boosters.
void WireEntryPoint(EntryPoint& root);

}  // namespace LevelTemplates
