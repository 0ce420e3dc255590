#pragma once
// The OnlineLobby scene: the session service and the lobby screen (game/online/MultiplayerView.h)
// with its three windows on one canvas:
//   start window    the nickname field with its save button (shown once the player types), quick
//                   play, find a game (behind a rewarded advert), create a room, close (to the menu)
//   session list    a page of rows (name, players, region, a lock for a closed game, join), the
//                   page buttons, refresh and back
//   create a room   the players and round-time dropdowns, the room's name, the private box, create
//                   (behind a rewarded advert) and back
// and the loader over the top edge while a connection attempt runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace OnlineLobbyScene {

// The dropdowns' choices, in the order shown.
std::vector<std::string> MaxPlayersOptions();  // 2..5
std::vector<std::string> RoundTimeOptions();   // seconds
inline constexpr int kRowsPerPage = 5;

// A session row, root SessionInfoView.
std::shared_ptr<engine::ObjectTemplate> RowTemplate();
void Build(engine::Scene& scene);
// Registers the scene under its name (a scene registered first is kept).
void Register(engine::World& world);

}  // namespace OnlineLobbyScene
