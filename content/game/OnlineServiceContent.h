#pragma once
// The session service of the OnlineLobby scene and the template of its runners:
//
//   "NetworkRunner"   root: NetworkRunner (built with the installed connector's settings and the
//                     game's networked templates), NetworkEventsProvider
//   "NetworkManager"  root of the scene's one service object: NetworkManager with that template
#include <memory>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/net/session/NetworkPrefabTable.h"

namespace engine {
class AssetDatabase;
class Scene;
}  // namespace engine
class NetworkManager;

namespace OnlineServiceContent {

// The templates networked objects are spawned from, the same table on every runner of the game;
// the online scenes' content registers theirs here.
std::shared_ptr<engine::NetworkPrefabTable> NetworkPrefabs();
// Registers a networked template once for both the template database ("Templates/<key>" in
// `assets`) and the network's template table, from the same builder; the table keeps the first
// registration of a key for the whole process (every world's content registers it again). The
// template's id in the table.
engine::NetworkPrefabId RegisterNetworked(engine::AssetDatabase& assets, const std::string& key,
                                          std::shared_ptr<engine::ObjectTemplate> (*make)());
// A runner through the current world's connector; with none installed the runner has no way to the
// relay, so every attempt fails and says so.
std::shared_ptr<engine::ObjectTemplate> RunnerTemplate();

}  // namespace OnlineServiceContent

// The OnlineLobby scene's one service object, its runner template set.
NetworkManager& AddSessionService(engine::Scene& scene);
