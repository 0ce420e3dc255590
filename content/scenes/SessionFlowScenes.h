#pragma once
// The session flow's three scenes and its templates (game/sessionflow). No scene of the game leads
// to them: they are opened by loading the intro scene by its path.
//
//   "SessionFlow/Intro"  the App (its runner's templates, the loading screen over everything) and
//                        the session browser: the lobby's rows (name and region, players, join),
//                        "New session" and "Back"; the create-session panel beside it (players
//                        - and +, the name field, two map boxes and late join, "Create", "Cancel")
//   "SessionFlow/Lobby"  the room lobby: the joined players' list, "Start" (the owner's) and "Leave"
//   "SessionFlow/Map"    the Town's map (geometry, nav meshes and points) with its networked level
//                        builder OnlineMap holding the map's points, a camera over it and a sun
// The lobby and map scenes are in the build list, where the networking layer finds them by path;
// the intro scene is there too.
//
//   "Session"  networked template: the Session with the lobby and map scenes' paths
//   "SPlayer"  networked template: one player's record
#include <memory>

#include "engine/assets/ObjectTemplate.h"

namespace engine {
class AssetDatabase;
class Scene;
class World;
}  // namespace engine

namespace SessionFlowScenes {

inline constexpr const char* kIntro = "SessionFlow/Intro";
inline constexpr const char* kLobby = "SessionFlow/Lobby";
inline constexpr const char* kMap = "SessionFlow/Map";

void BuildIntro(engine::Scene& scene);
void BuildLobby(engine::Scene& scene);
void BuildMap(engine::Scene& scene);

// Registers the three scenes (each unless a scene of its name is registered already).
void Register(engine::World& world);
// Registers the two networked templates.
void RegisterTemplates(engine::AssetDatabase& assets);

std::shared_ptr<engine::ObjectTemplate> SessionTemplate();
std::shared_ptr<engine::ObjectTemplate> PlayerTemplate();
std::shared_ptr<engine::ObjectTemplate> SessionRowTemplate();
std::shared_ptr<engine::ObjectTemplate> PlayerRowTemplate();

}  // namespace SessionFlowScenes
