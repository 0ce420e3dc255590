#pragma once
// The session flow's room lobby: the players who joined, by the text form of their player
// references, and the start button, which only the session's owner can press.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Entity;
}  // namespace engine
class App;
class PlayerListItem;

class RoomLobbySettings : public engine::Component {
public:
    std::shared_ptr<engine::ObjectTemplate> _playerListItemPrefab;  // root PlayerListItem
    engine::Ref<engine::Button> _startButton;
    engine::Ref<engine::Entity> playersList;  // the rows' parent
    float _sessionRefresh = 0;                // read by nothing

    // The start button is interactable for the session's owner only (a new owner gets it when the
    // room list next changes).
    void EnableStartButtonForHost();
    void OnStart();
    void OnDisconnect();
    void PlayerJoinedRoom(const std::string& playerName);
    void PlayerDisconnectRoom(const std::string& playerName);
    void UpdateSessionInfo();

    // The names listed now (not those being removed).
    std::vector<std::string> Listed() const;

    void OnCreate() override;

private:
    engine::Ref<App> _app;
};
