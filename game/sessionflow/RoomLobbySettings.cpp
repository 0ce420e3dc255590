/*
 * Keeps the room's rows and start button in step with the session, and passes the start and leave
 * buttons on. Nothing here polls: rows change when PlayerJoinedRoom() and PlayerDisconnectRoom()
 * are called, and both also refresh the button. A row's shown text is its only key, so joining and
 * leaving must use the same string. The App is looked up once, at creation; without one the start
 * button stays disabled.
 */
#include "game/sessionflow/RoomLobbySettings.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/sessionflow/App.h"
#include "game/sessionflow/PlayerListItem.h"
#include "game/sessionflow/SPlayer.h"
#include "game/sessionflow/Session.h"

void RoomLobbySettings::OnCreate() {
    _app = App::FindInstance();
    // The local record may not have spawned yet; then the ready flag is left as it is.
    if (App* app = _app.Get())
        if (SPlayer* local = app->GetPlayer()) local->RPC_SetIsReady(false);
    EnableStartButtonForHost();
}

void RoomLobbySettings::EnableStartButtonForHost() {
    App* app = _app.Get();
    if (engine::Button* start = _startButton.Get()) start->SetInteractable(app && app->IsSessionOwner());
}

void RoomLobbySettings::OnStart() {
    App* app = _app.Get();
    // Ownership is checked again at the press, because the button's state is refreshed only at
    // creation and on list changes.
    if (!app || !app->IsSessionOwner()) {
        engine::Log::Warning("RoomLobbySettings: only the session's owner starts");
        return;
    }
    if (::Session* session = app->Session())
        session->LoadMap();
    else
        engine::Log::Warning("RoomLobbySettings: the session object is not here yet");
}

void RoomLobbySettings::OnDisconnect() {
    if (App* app = _app.Get()) app->Disconnect();
}

void RoomLobbySettings::PlayerJoinedRoom(const std::string& playerName) {
    if (_playerListItemPrefab && playersList)
        if (PlayerListItem* item = _playerListItemPrefab->Instantiate<PlayerListItem>(
                GetWorld(), glm::vec3(0), glm::quat(1, 0, 0, 0), playersList.Get()))
            item->Setup(playerName);
    EnableStartButtonForHost();
}

void RoomLobbySettings::PlayerDisconnectRoom(const std::string& playerName) {
    engine::Log::Info(playerName);
    // Removes every row showing this text, not just the first.
    for (PlayerListItem* item : GetWorld().FindObjectsOfType<PlayerListItem>(true))
        if (item->Shown() == playerName) engine::Destroy(&item->GetEntity());
    EnableStartButtonForHost();
}

void RoomLobbySettings::UpdateSessionInfo() {
    App* app = _app.Get();
    ::Session* session = app ? app->Session() : nullptr;
    if (!session) return;
    // Composed for a panel that no scene shows.
    const std::string lines[] = {"Session Name: " + session->Info().name,
                                 "Region: " + session->Info().region};
    static_cast<void>(lines);
}

std::vector<std::string> RoomLobbySettings::Listed() const {
    std::vector<std::string> names;
    // Destroyed rows stay among the children until the removal takes effect, so they are filtered
    // out here.
    if (engine::Entity* list = playersList.Get())
        for (engine::Transform* child : list->Transform().Children())
            if (!child->GetEntity().IsDestroyPending())
                if (auto* item = child->GetEntity().GetComponent<PlayerListItem>())
                    names.push_back(item->Shown());
    return names;
}
