/*
 * Drives the lobby screen: button presses become requests to the session service, and the
 * service's events become session rows and usable buttons. CreateOrJoinRoom, Refresh,
 * CreateRoomFast and JoinRoom share one gate: each gives up while blocked_ is set, then sets it
 * through NotInteractButtons, and ReadyToWork lifts it on a request's callback, the cloud
 * connection or the closing of the error panel. Rows live in _currentRoomInfos under their
 * session's name, and each list update brings that map in line with the list. The room choices
 * collect in fields as the player edits them and go to the service when a room is created.
 */
#include "game/online/MultiplayerView.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/appearance/VisualData.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/core/Scenes.h"
#include "game/online/ErrorView.h"
#include "game/online/NetworkManager.h"
#include "game/online/NickName.h"
#include "game/online/SessionInfoView.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "game/services/AdController.h"

namespace {

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

void ShowObject(const engine::Ref<engine::Entity>& object, bool on) {
    if (object) object->SetActive(on);
}

// A whole decimal number with optional surrounding white space and sign, as a player would read it.
std::optional<int> ReadInt(std::string_view text) {
    // Trims blanks and tabs from both ends, then requires a number that fills the rest: " 5 "
    // gives 5, while "5 min", an empty text or a value too large for int gives no result.
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // std::from_chars reads a minus sign but refuses a plus, so the plus is taken off by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void MultiplayerView::OnFirstFrame() {
    // 1. The service's and the error view's events.
    service_ = NetworkManager::Instance();
    // Without a service the view still binds its buttons, and the connection methods then return
    // before they block anything.
    if (service_) {
        sessionList_ = service_->onSessionListUpdated.Add(
            *this, [this](const std::vector<engine::SessionInfo>& list) { SessionListUpdated(list); });
        connectToCloud_ = service_->onConnectToCloud.Add(*this, [this] { ReadyToWork(); });
    } else {
        engine::Log::Error(engine::Str("MultiplayerView '", Name(), "': no session service in the scene"));
    }
    // The error event belongs to the world and not to the service, so it is followed even when the
    // service is missing. Closing the error is one of the ways the lobby gets its buttons back
    // after an attempt.
    closeError_ = ErrorView::onCloseError->Add(*this, [this] { ReadyToWork(); });

    // 2. The buttons.
    const auto bind = [this](const engine::Ref<engine::Button>& button, void (MultiplayerView::*action)()) {
        // A button left unset in the template is skipped, so a layout may leave some out.
        if (button) button->onClick.AddListener(*this, [this, action] { (this->*action)(); });
    };
    bind(quickPlayButton, &MultiplayerView::CreateOrJoinRoom);
    bind(createSessionButton, &MultiplayerView::ShowCreateRoomWindow);
    // This button and the create button below lead to an advert first; the list or the room
    // follows from the advert's callback.
    bind(findSessionButton, &MultiplayerView::ShowFindSessionAd);
    bind(refreshButton, &MultiplayerView::Refresh);
    bind(createRoomButton, &MultiplayerView::ShowCreateRoomAd);
    bind(closeMultiplayerStartWindowButton, &MultiplayerView::CloseOnline);
    bind(closeSessionListButton, &MultiplayerView::ShowMultiplayerStartWindow);
    bind(closeCreateRoomButton, &MultiplayerView::ShowMultiplayerStartWindow);
    bind(saveNickNameButton, &MultiplayerView::SaveNick);

    // 3-4. The nickname, then its field's listener, so filling the field shows no save button.
    LoadNickName();
    if (playerNameInput)
        playerNameInput->onValueChanged.AddListener(
            *this, [this](const std::string& nick) { ReadyToSaveNick(nick); });

    // 5.
    ReadyToWork();

    // 6-7. The room name shown is not recorded: an unedited field lets the service name the room.
    if (roomNameInput) {
        roomNameInput->SetText(engine::Str("Private_NibbetDance", engine::Random::Range(1000, 9999)));
        roomNameInput->onValueChanged.AddListener(*this,
                                                  [this](const std::string& code) { SetRoomCode(code); });
    }
    // 8. The toggle's own state is not copied: creation starts private.
    if (privateRoomToggle)
        privateRoomToggle->onValueChanged.AddListener(*this, [this](bool value) { SetPrivateRoom(value); });
}

void MultiplayerView::LoadNickName() {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    Progress& progress = root->Progress();
    // A saved name is cleaned as a typed one is: the record may come from an older game or by hand.
    std::string nick = NickName::Clean(progress.globalProgress.playerNickName);
    // A name that cleaning leaves empty is replaced by a made-up one such as "Player#42", so the
    // player never enters the lobby nameless.
    if (nick.empty()) nick = engine::Str("Player#", engine::Random::Range(0, 999));
    progress.globalProgress.playerNickName = nick;  // stored with the next save
    *LocalData::nickname = nick;
    if (playerNameInput) playerNameInput->SetText(nick);
}

void MultiplayerView::OnDestroyed() {
    // The service may be gone before this view is, so the reference is tested again before the
    // handlers are taken off it.
    if (service_) {
        service_->onSessionListUpdated.Remove(sessionList_);
        service_->onConnectToCloud.Remove(connectToCloud_);
    }
    ErrorView::onCloseError->Remove(closeError_);
    // This clears each button's whole listener list, including listeners that other code may have
    // added to it.
    for (const auto* button : {&quickPlayButton, &createSessionButton, &findSessionButton, &refreshButton,
                               &createRoomButton, &closeMultiplayerStartWindowButton, &closeSessionListButton,
                               &closeCreateRoomButton, &saveNickNameButton})
        if (*button) (*button)->onClick.RemoveAllListeners();
    if (playerNameInput) playerNameInput->onValueChanged.RemoveAllListeners();
    if (roomNameInput) roomNameInput->onValueChanged.RemoveAllListeners();
    if (privateRoomToggle) privateRoomToggle->onValueChanged.RemoveAllListeners();
}

// ---- connection attempts ----

void MultiplayerView::CreateOrJoinRoom() {
    NetworkManager* service = service_.Get();
    // A press while an earlier request is still open does nothing, so two connection attempts from
    // this view cannot overlap.
    if (blocked_ || !service) return;
    NotInteractButtons();
    engine::Log::Info("No suitable sessions found. Creating a new room.");
    service->CreateOrJoinRoom();
}

void MultiplayerView::Refresh() {
    NetworkManager* service = service_.Get();
    if (blocked_ || !service) return;
    NotInteractButtons();
    // The callback can arrive after the view is destroyed, for instance when the scene changes
    // meanwhile. It therefore holds a checked reference and not a bare this.
    engine::Ref<MultiplayerView> self = this;
    service->Refresh([self] {
        if (self) self->ReadyToWork();
    });
}

void MultiplayerView::CreateRoomFast() {
    NetworkManager* service = service_.Get();
    if (blocked_ || !service) return;
    NotInteractButtons();
    engine::Ref<MultiplayerView> self = this;
    // _roomCode has a value only once the player has edited the field; until then an empty name is
    // passed. The player count and round time are the last ones chosen in the dropdowns, or the
    // fields' initial values.
    service->CreateRoomFast(
        _roomCode.value_or(std::string()), _maxPlayers, _roundTime, std::nullopt,
        [self] {
            if (self) self->ReadyToWork();
        },
        isPrivate);
}

bool MultiplayerView::JoinRoom(const std::string& nameSession) {
    NetworkManager* service = service_.Get();
    // False means that no request was sent, because another is open or there is no service. True
    // means only that the attempt began; its outcome comes later through the service.
    if (blocked_ || !service) return false;
    NotInteractButtons();
    engine::Ref<MultiplayerView> self = this;
    service->ConnectToSession(
        nameSession, 5, 90,
        [self] {
            if (self) self->ReadyToWork();
        },
        false);
    return true;
}

void MultiplayerView::NotInteractButtons() {
    // The flag is what refuses a second request; greying the buttons only shows it. A call that
    // does not come from a greyed button, such as CreateRoomFast from an advert's callback, is
    // stopped by the flag alone.
    blocked_ = true;
    ShowObject(loader, true);
    for (const auto* button :
         {&quickPlayButton, &createSessionButton, &refreshButton, &closeMultiplayerStartWindowButton,
          &closeSessionListButton, &createRoomButton})
        SetInteractable(*button, false);
}

// Sets fixed states and toggles nothing, so its several callers may come in any order or twice for
// one attempt. It does not ask which request ended: whichever caller comes first unblocks the
// view.
void MultiplayerView::ReadyToWork() {
    blocked_ = false;
    ShowObject(loader, false);
    for (const auto* button :
         {&closeMultiplayerStartWindowButton, &closeSessionListButton, &closeCreateRoomButton,
          &quickPlayButton, &createSessionButton, &refreshButton, &createRoomButton})
        SetInteractable(*button, true);
}

// ---- windows and adverts ----

void MultiplayerView::ShowFindSessionAd() {
    EntryPoint* root = EntryPoint::Instance();
    // The press itself opens nothing: ShowSessionList runs from the advert's callback, and without
    // an advert controller the current window stays.
    if (::AdController* ads = root ? root->AdController() : nullptr)
        ads->ShowRewarded(*this, [this] { ShowSessionList(); });
}

void MultiplayerView::ShowSessionList() {
    ShowObject(sessionListWindow, true);
    ShowObject(multiplayerStartWindow, false);
    // The window is already open at this point. If another request is running, Refresh returns at
    // once and the list shows the rows it has until the next update.
    Refresh();
}

void MultiplayerView::ShowCreateRoomWindow() {
    ShowObject(multiplayerStartWindow, false);
    ShowObject(sessionListWindow, false);
    ShowObject(createRoomWindow, true);
    if (maxPlayersDropdown) {
        // The window can be opened many times, and each opening adds a listener. Without clearing
        // first, one choice would call SetMaxPlayers once for every earlier opening.
        maxPlayersDropdown->onValueChanged.RemoveAllListeners();
        maxPlayersDropdown->onValueChanged.AddListener(*this, [this](int index) { SetMaxPlayers(index); });
        // Shows the current choice again on reopening: with _maxPlayers at 4, the option reading
        // "4" is selected.
        InitializeDropDown(_maxPlayers, *maxPlayersDropdown);
    }
    if (roundTimeDropdown) {
        roundTimeDropdown->onValueChanged.RemoveAllListeners();
        roundTimeDropdown->onValueChanged.AddListener(*this, [this](int index) { SetRoundTime(index); });
        InitializeDropDown(_roundTime, *roundTimeDropdown);
    }
}

void MultiplayerView::ShowCreateRoomAd() {
    EntryPoint* root = EntryPoint::Instance();
    if (::AdController* ads = root ? root->AdController() : nullptr)
        ads->ShowRewarded(*this, [this] { CreateRoomFast(); });
}

// Also the way back from both the session list and the room creation window, so it hides the two
// whichever of them was open.
void MultiplayerView::ShowMultiplayerStartWindow() {
    ShowObject(sessionListWindow, false);
    ShowObject(createRoomWindow, false);
    ShowObject(multiplayerStartWindow, true);
}

void MultiplayerView::CloseOnline() {
    EntryPoint* root = EntryPoint::Instance();
    if (::SceneLoader* sceneLoader = root ? root->SceneLoader() : nullptr)
        sceneLoader->LoadScene(Scenes::Menu);
}

// ---- the session list ----

void MultiplayerView::SessionListUpdated(const std::vector<engine::SessionInfo>& list) {
    // Works in two passes: rows whose session is gone are removed, then each listed session is
    // updated or added. With rows A and B and a new list of B and C, A is destroyed, B is
    // refreshed and C gets a row if it is open.
    std::set<std::string> names;
    for (const engine::SessionInfo& info : list) names.insert(info.name);

    // The loop runs over a copy because it erases from the real map, which would invalidate the
    // iterator of the entry being visited.
    const auto copy = _currentRoomInfos;
    for (const auto& [name, row] : copy) {
        if (names.count(name)) continue;
        // The row reference can be empty when its entity was already destroyed with its parent;
        // the map entry has to go all the same.
        if (row) GetWorld().Destroy(&row->GetEntity());
        _currentRoomInfos.erase(name);
        engine::Log::Info("Removed session: " + name);
    }

    for (const engine::SessionInfo& info : list) {
        auto found = _currentRoomInfos.find(info.name);
        // A session that already has a row is refreshed even after it closes to new players; the
        // isOpen test below applies only to sessions without one. A name listed twice ends here
        // the second time, so it does not get two rows.
        if (found != _currentRoomInfos.end() && found->second) {
            found->second->Setup(info, *this);
            engine::Log::Info("Updated session: " + info.name);
            continue;
        }
        if (found != _currentRoomInfos.end()) _currentRoomInfos.erase(found);  // its row went with its parent
        if (!info.isOpen) continue;
        SessionInfoView* row = sessionInfoViewPrefab
                                   ? sessionInfoViewPrefab->Instantiate<SessionInfoView>(
                                         GetWorld(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0), container.Get())
                                   : nullptr;
        // Nothing is stored in the map on failure, so the next list update tries this session
        // again.
        if (!row) {
            engine::Log::Error(
                engine::Str("MultiplayerView '", Name(), "': no row template for ", info.name));
            continue;
        }
        // The row is handed this view along with its session, and Setup is called again on each
        // later update, so it has to bear repeated calls on the same row.
        row->Setup(info, *this);
        _currentRoomInfos[info.name] = row;
        engine::Log::Info("Added session: " + info.name);
    }
}

// ---- creation choices ----

void MultiplayerView::SetRoomCode(const std::string& code) { _roomCode = code; }
// Only records the choice for the next CreateRoomFast; a room that already exists is not changed.
void MultiplayerView::SetPrivateRoom(bool value) { isPrivate = value; }

// The dropdown reports a position and not a number, so the value is read from the option's text:
// with the options "2", "4" and "6", index 1 gives 4.
void MultiplayerView::SetMaxPlayers(int index) {
    if (maxPlayersDropdown) _maxPlayers = GetDropDownValue(*maxPlayersDropdown, index);
}

void MultiplayerView::SetRoundTime(int index) {
    if (roundTimeDropdown) _roundTime = GetDropDownValue(*roundTimeDropdown, index);
}

int MultiplayerView::GetDropDownValue(const engine::Dropdown& dropdown, int index) {
    const auto& options = dropdown.Options();
    // An index outside the options gives 0, the same result as a text that is no number, but
    // without a warning.
    if (index < 0 || index >= static_cast<int>(options.size())) return 0;
    const std::string& text = options[static_cast<std::size_t>(index)];
    if (const std::optional<int> value = ReadInt(text)) return *value;
    engine::Log::Warning("Выбранное значение не является числом: " + text);
    return 0;
}

void MultiplayerView::InitializeDropDown(int desireValue, engine::Dropdown& dropdown) {
    const auto& options = dropdown.Options();
    for (std::size_t i = 0; i < options.size(); ++i) {
        // A text that is no number yields an empty optional, which equals no int, so such an
        // option is passed over. If nothing matches, the dropdown keeps its selection; if several
        // match, the first wins.
        if (ReadInt(options[i]) == desireValue) {
            dropdown.SetValue(static_cast<int>(i));
            return;
        }
    }
}

// ---- nickname ----

void MultiplayerView::ReadyToSaveNick(const std::string& nick) {
    // Runs on each edit of the field. An emptied field does not bring the button up, but it does
    // not hide one already shown either.
    if (!nick.empty() && saveNickNameButton) saveNickNameButton->GetEntity().SetActive(true);
}

void MultiplayerView::SaveNick() {
    if (playerNameInput) SaveNickName(playerNameInput->Text());
    // The button goes away whether or not the name was accepted, and the next edit that leaves
    // some text brings it back.
    if (saveNickNameButton) saveNickNameButton->GetEntity().SetActive(false);
}

void MultiplayerView::SaveNickName(const std::string& nickName) {
    const std::string nick = NickName::Clean(nickName);
    // A name with nothing left after cleaning is dropped: the stored name stays, nothing is saved,
    // and the field keeps what was typed.
    if (nick.empty()) return;
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    root->Progress().globalProgress.playerNickName = nick;
    *LocalData::nickname = nick;
    // The field shows what was kept, without counting as a new edit.
    if (playerNameInput && playerNameInput->Text() != nick) playerNameInput->SetTextWithoutNotify(nick);
    // Saving comes last because it writes out the progress record, which must already hold the new
    // name.
    root->SaveLoad().SaveProgress();
}
