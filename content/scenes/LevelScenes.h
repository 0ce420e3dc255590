#pragma once
// The three offline level scenes, House (the Town map), Farm and Saloon. Each is built from its
// layout (content/levels/maps/<Name>.json, built into the game), then gets what a match needs:
// the collision matrix of a level, the look of its geometry, the hiding places and sound makers as
// trigger volumes, the Map with its point lists and the match values, the monster's spawner with
// the level's EnemyData, and the Gameplay that starts the match at the scene's first frame.
//
// What a map's layout holds beyond the geometry, points and links (LevelLayoutLoader.h reads it
// all) and what the scene makes of it:
//   "match"                       the Map's key and flask counts, the Gameplay's hider count
//   geometry and volume "color"   drawn in it (hiding places see-through), else left undrawn
//   volumes of kind "hide"        a hiding place (HidePlace)
//   volumes of kind "sound"       a sound maker (SoundCreator) of its "sound"; "surface" says what it
//                                 is ("gravel", "creakyFloor", "hay") for the designer
//   volumes of kind "trampoline"  the player's character jumps "jumpHeight" metres (default 2) while in
//                                 it (JumpModifier); its "color" draws a pad on the volume's floor
//   volumes of kind "deadZone"    catches the player's hider on contact (DeadZone), undrawn
//   (every volume meets characters only: it lies on the layer the level's matrix keeps for them)
//   "platforms"  solid boxes that travel their waypoints or turn about their up axis; whoever stands
//            on one rides it (ParentController on a volume 1 m tall over its top). They are no part
//            of the nav mesh: the map keeps the agents off their ground with navArea volumes
//            of area 1.
//   "costChangers"  links whose cost flips every 2.5 s (CostChanger)
//   points   "playerSpawn", "keyPoints", "flaskPoints", "boosterPoints", "hiderPlaces",
//            "patrolPoints" and "enemySpawner" (one point: the spawner's pose)
// A map needs its "match", a "playerSpawn" and one "enemySpawner"; without them, or with a damaged
// entry, it is refused like a damaged layout: the scene then stays empty and the message names
// the file and the entry.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/levels/LevelInstance.h"
#include "content/levels/LevelLayout.h"
#include "content/levels/LevelLayoutLoader.h"
#include "engine/core/Object.h"
#include "game/core/Scenes.h"

namespace engine {
class Scene;
class World;
}  // namespace engine
struct EnemyData;
class EnemySpawner;
class Map;

// A map's layout with its match values, read and checked.
struct MapLayoutResult {
    std::optional<LevelLayout> layout;
    MatchSettings match;
    std::string error;
    explicit operator bool() const { return layout.has_value(); }
};

namespace LevelScenes {

// The nav-mesh agent types of every map: the hiders (the player's Nibbet and the computer hiders)
// and the monsters. Templates give their agents these ids.
inline constexpr int HiderAgentType = 0;
inline constexpr int MonsterAgentType = 1;

// The scenes this registers, with their layout files.
inline constexpr Scenes kLevels[] = {Scenes::House, Scenes::Farm, Scenes::Saloon};
// "House.json" for Scenes::House, ...; empty for a scene that is not a level.
std::string_view LayoutFile(Scenes level);

// Reads and checks a map's layout text; `file` names it in messages.
MapLayoutResult ParseMap(std::string_view text, std::string_view file);
// The built-in layout of a level scene.
MapLayoutResult LoadMap(Scenes level);

// The level's monster settings (LevelTemplates::LevelEnemyData).
std::shared_ptr<EnemyData> LevelEnemyData(Scenes level);

// Builds the level's geometry, nav meshes, points and links into `scene`, applies the level
// collision matrix, draws the geometry and places the volumes, the platforms and the links'
// cost changers.
LevelInstance* BuildLevel(engine::Scene& scene, const MapLayoutResult& map);
// The AI monster's spawner at the level's "enemySpawner" pose, patrolling its "patrolPoints".
EnemySpawner* PlaceEnemySpawner(LevelInstance& level, std::shared_ptr<EnemyData> data);
// The level's Map with the layout's point lists and the match values, refereeing with `spawner`.
Map* PlaceMap(LevelInstance& level, const MatchSettings& match, engine::Ref<EnemySpawner> spawner);
// The whole level scene: BuildLevel, then the monster's spawner, the Map and the Gameplay.
void BuildLevelScene(engine::Scene& scene, Scenes level);

// Registers House, Farm and Saloon on the world, each unless a scene of its name is registered
// already (by a test or a later content).
void Register(engine::World& world);

}  // namespace LevelScenes
