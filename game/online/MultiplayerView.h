#pragma once
// The screen of the OnlineLobby scene: the nickname used online, quick play, the session list
// (opened behind a rewarded advert) with one row per open session, and the room-creation window
// (created behind another rewarded advert). All connection work is the session service's
// (NetworkManager); the screen blocks its buttons under the loader while an attempt runs and
// unblocks when the service reports ready, a named start fails or the player closes an error.
//
// Every attempt replaces the service's runner, so while one is in flight the screen starts no
// other: a press on a row's join button, quick play, a creation or a refresh then does nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/net/wire/SessionInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

class NetworkManager;
class SessionInfoView;

class MultiplayerView : public engine::Component {
public:
    // ---- set in the scene ----
    std::shared_ptr<engine::ObjectTemplate> sessionInfoViewPrefab;  // root: SessionInfoView
    engine::Ref<engine::Entity> container;                          // parent of the rows
    engine::Ref<engine::Button> quickPlayButton;
    engine::Ref<engine::Button> createSessionButton;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Button> findSessionButton;
    engine::Ref<engine::Button> closeMultiplayerStartWindowButton;
    engine::Ref<engine::Button> closeSessionListButton;
    engine::Ref<engine::Button> closeCreateRoomButton;
    engine::Ref<engine::Button> saveNickNameButton;
    engine::Ref<engine::Button> createRoomButton;
    engine::Ref<engine::Entity> loader;
    engine::Ref<engine::TextInput> roomNameInput;
    engine::Ref<engine::TextInput> playerNameInput;
    engine::Ref<engine::Entity> sessionListWindow;
    engine::Ref<engine::Entity> multiplayerStartWindow;
    engine::Ref<engine::Entity> createRoomWindow;
    engine::Ref<engine::Dropdown> maxPlayersDropdown;
    engine::Ref<engine::Dropdown> roundTimeDropdown;
    engine::Ref<engine::Toggle> privateRoomToggle;

    // The room-creation choices; the name stays unset until the player edits the field.
    const std::optional<std::string>& RoomCode() const { return _roomCode; }
    int MaxPlayers() const { return _maxPlayers; }
    int RoundTime() const { return _roundTime; }
    bool IsPrivate() const { return isPrivate; }
    // True from an attempt's start until the screen is ready again.
    bool IsBlocked() const { return blocked_; }
    // The rows now shown, by session name.
    const std::map<std::string, engine::Ref<SessionInfoView>>& Rows() const { return _currentRoomInfos; }

    // ---- the buttons' actions ----
    void CreateOrJoinRoom();  // quick play
    void ShowFindSessionAd();
    void ShowSessionList();
    void Refresh();
    void ShowCreateRoomWindow();
    void ShowCreateRoomAd();
    void CreateRoomFast();
    // A row's join; false (and nothing done) while another attempt is in flight.
    bool JoinRoom(const std::string& nameSession);
    void ShowMultiplayerStartWindow();
    void CloseOnline();

    void NotInteractButtons();
    void ReadyToWork();
    void SessionListUpdated(const std::vector<engine::SessionInfo>& list);

    void SetRoomCode(const std::string& code);
    void SetPrivateRoom(bool value);
    void SetMaxPlayers(int index);
    void SetRoundTime(int index);
    void ReadyToSaveNick(const std::string& nick);
    void SaveNick();
    void SaveNickName(const std::string& nickName);

    // The option's text as a whole number; 0 for an index off the list or a text that is not a
    // number (with a warning).
    static int GetDropDownValue(const engine::Dropdown& dropdown, int index);
    // Chooses the first option that reads as `desireValue`; none matching leaves the dropdown.
    static void InitializeDropDown(int desireValue, engine::Dropdown& dropdown);

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void LoadNickName();

    std::map<std::string, engine::Ref<SessionInfoView>> _currentRoomInfos;
    std::optional<std::string> _roomCode;
    int _maxPlayers = 5;
    int _roundTime = 90;
    bool isPrivate = true;
    bool blocked_ = false;

    // What the first frame subscribed to the service and the error view, removed when destroyed.
    engine::Ref<NetworkManager> service_;
    engine::SubscriptionId sessionList_ = 0;
    engine::SubscriptionId connectToCloud_ = 0;
    engine::SubscriptionId closeError_ = 0;
};
