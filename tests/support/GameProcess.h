#pragma once
// One whole game in a forked process, headless on the system clock in real time, as the launcher
// runs it: its own world, its saved record in a temporary folder of its own, the recording platform
// services (rewarded adverts watched to the end), desktop application services whose internet
// check asks the online connector, and a real OnlineConnector for a relay on 127.0.0.1 at the port
// given, so two such games on one machine meet the way two players' games do: the first starts
// its embedded relay, the second finds it there.
//
// The test steers it as a player would, one numbered command line at a time, and each command is
// answered by one line "<n> ok ..." or "<n> fail ..." (the game's log comes as "log ..." lines):
//   press PATH              (PATH may hold spaces) clicks the element through the world's pointer, once it is
//   shown,
//                           interactable and not covered (waits up to 20 s)
//   type PATH TEXT          clicks the text field, erases it, types TEXT and presses Enter
//   select PATH OPTION      opens the dropdown and clicks the option with that text
//   join NAME               presses the join button of the lobby's row of session NAME
//   scene NAME SECONDS      waits until NAME is the active scene and no load is under way
//   row NAME COUNT SECONDS  waits until the lobby lists session NAME with COUNT ("1/2")
//   norow NAME SECONDS      waits until the lobby lists no session NAME
//   hidden PATH SECONDS     waits until the element is hidden or gone
//   show                    the active scene and what the online screens show (Shown)
// and, in the online match (MatchShown; the helpers' block further down):
//   createroom NAME N SECS  creates the room NAME for N players with a round of SECS seconds
//                           through the session service (the lobby's creation, any round time)
//   match                   what the match holds here: the player, the master client, the drawn
//                           monster, the avatars, the counters, the result screen (MatchShown)
//   takekey SECONDS         walks the own avatar (left stick) along the nav mesh to the nearest
//                           key not taken until this player's key count rises
// and for the session flow (game/sessionflow), which no menu leads to:
//   load NAME SECONDS       loads the scene NAME by its path and waits until it is the active scene
//   flow                    what the flow shows (FlowShown)
//   flowjoin ROOM           presses the join button of the browser's row of session ROOM
// Emotes:
//   feed COUNT SECONDS      waits until the message feed holds COUNT lines; answers the newest
//   bubble SECONDS          waits until an emote bubble shows; answers its title
// The process ends when the test closes its command pipe, or is killed with its handle.
// PATH is an entity name, optionally after the names of some of its ancestors ("Window/Back"),
// looked up in the active scene, then among the kept entities.
#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Game.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/OnlineConnector.h"
#include "engine/storage/FilePreferencesStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/ErrorView.h"
#include "game/online/MatchReadyHandler.h"
#include "game/online/MessageViewer.h"
#include "game/online/MultiplayerView.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "game/online/OnlineGameOverView.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlineKey.h"
#include "game/online/OnlineStatsManager.h"
#include "game/online/OnlineThirdPersonController.h"
#include "game/online/RoomView.h"
#include "game/online/SessionInfoView.h"
#include "game/online/WorldEmotionUI.h"
#include "game/sessionflow/App.h"
#include "game/sessionflow/HostSessionItem.h"
#include "game/sessionflow/RoomLobbySettings.h"
#include "game/sessionflow/SessionListPanel.h"
#include "support/ChildProcess.h"
#include "support/FakePlatformServices.h"
#include "support/OfflineGame.h"

namespace testing_support {

struct GameProcessOptions {
    std::uint16_t relayPort = 0;  // the configured relay: 127.0.0.1 at this port
    std::string progress =
        R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";
    std::uint32_t seed = 7;  // the world's global random generator
};

// What a game shows, as its `show` command reports it.
struct Shown {
    std::string scene;
    bool embeddedRelay = false;     // its connector runs the relay inside this game
    std::vector<std::string> rows;  // the lobby's rows: "name count", e.g. "Den 1/2"
    std::string room;               // the room view's name label while the view shows
    std::string error;              // the error view's text while it shows
};

// What a game's online match holds, as its `match` command reports it.
struct MatchShown {
    std::string scene;
    int me = -1, master = -1, monster = -1;  // player ids (raw); -1 for none
    std::vector<std::string> avatars;        // "<network id>:<owner>:<m|h>", by network id
    int keys = -1, keyGoal = -1;             // the shared key counter
    int hiders = -1, hiderGoal = -1;         // hiders left, of how many
    std::string hudKeys, hudHiders;          // the HUD's two counters as they read
    int myKeys = -1;                         // keys this player took
    int keyObjects = -1, keysTaken = -1;     // key objects here, and of them those taken
    int phase = -1;                          // the match clock: 0 waiting, 1 get ready, 2 round
    float time = -1;                         // its seconds (in the round: left)
    bool ended = false;                      // this peer's match is over
    std::string result;                      // "victory" or "defeat" while the result screen shows
};

// What the session flow shows, as the `flow` command reports it.
struct FlowShown {
    std::string scene;
    std::string status;               // the App's ConnectionStatus
    std::string session;              // the session's name while the runner is in one
    bool owner = false;               // the session's owner
    bool loading = false;             // the loading screen shows
    std::vector<std::string> rows;    // the browser's sessions: "name count"
    std::vector<std::string> listed;  // the room lobby's players
};

namespace game_process {

using Clock = std::chrono::steady_clock;

inline std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

// Whether the entity bears the path's last name and has ancestors bearing the others, in order
// (not necessarily its parent and grandparent).
inline bool PathMatches(engine::Entity& entity, const std::vector<std::string>& path) {
    if (path.empty() || entity.Name() != path.back()) return false;
    std::size_t want = path.size() - 1;
    for (engine::Transform* t = entity.Transform().Parent(); t && want > 0; t = t->Parent())
        if (t->GetEntity().Name() == path[want - 1]) --want;
    return want == 0;
}

// The element at `path` ("Name" or "Ancestor/.../Name") in the active scene, then among the kept
// entities; a shown one before a hidden one.
inline engine::Entity* FindElement(engine::World& world, const std::string& path) {
    std::vector<std::string> names;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');) names.push_back(part);
    engine::Entity* hidden = nullptr;
    for (engine::Scene* scene : {&world.ActiveScene(), &world.KeptScene()})
        for (const auto& e : scene->Entities()) {
            if (e->IsDestroyPending() || !PathMatches(*e, names)) continue;
            if (e->ActiveInHierarchy()) return e.get();
            if (!hidden) hidden = e.get();
        }
    return hidden;
}

// Why a click at the element's centre would not reach it now; empty when it would.
inline std::string WhyNotClickable(engine::Entity* element) {
    if (!element) return "not found";
    if (!element->ActiveInHierarchy()) return "hidden";
    if (auto* s = element->GetComponent<engine::Selectable>(); s && !s->IsInteractable())
        return "not interactable";
    const auto* rect = element->GetComponent<engine::RectTransform>();
    if (!rect || !rect->ScreenRect()) return "not laid out";
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return "no event system";
    engine::Graphic* top = events->RaycastTopmost(rect->ScreenRect()->Center());
    for (engine::Transform* t = top ? &top->GetEntity().Transform() : nullptr; t; t = t->Parent())
        if (&t->GetEntity() == element) return {};
    if (!top) return "nothing there to click";
    std::string cover = top->GetEntity().Name();
    for (engine::Transform* t = top->GetEntity().Transform().Parent(); t; t = t->Parent())
        cover.insert(0, "/").insert(0, t->GetEntity().Name());
    return "covered by " + cover;
}

// The lobby's rows as their labels read: "name count".
inline std::vector<std::string> LobbyRows(engine::World& world) {
    std::vector<std::string> rows;
    if (MultiplayerView* lobby = world.FindObjectOfType<MultiplayerView>())
        for (const auto& [name, row] : lobby->Rows())
            if (SessionInfoView* view = row.Get())
                rows.push_back((view->sessionName ? view->sessionName->Text() : "?") + " " +
                               (view->playerCountText ? view->playerCountText->Text() : "?"));
    return rows;
}

// The join button of the lobby's row whose name label reads `name`.
inline engine::Entity* JoinButtonOf(engine::World& world, const std::string& name) {
    if (MultiplayerView* lobby = world.FindObjectOfType<MultiplayerView>())
        for (const auto& [key, row] : lobby->Rows())
            if (SessionInfoView* view = row.Get();
                view && view->sessionName && view->sessionName->Text() == name)
                return view->joinButton ? &view->joinButton->GetEntity() : nullptr;
    return nullptr;
}

inline void Click(engine::World& world, engine::Entity& element) {
    const glm::vec2 at = element.GetComponent<engine::RectTransform>()->ScreenRect()->Center();
    engine::InputDevices& devices = engine::InputDevices::Of(world);
    for (auto kind : {engine::PointerInput::Kind::Down, engine::PointerInput::Kind::Up})
        devices.FeedPointer({kind, engine::PointerEventData::kMousePointerId, at});
}

// A command in progress: polled after every frame until it answers or its time is up.
struct Pending {
    std::string id;
    std::string what;
    Clock::time_point until;
    std::function<std::optional<std::string>()> poll;  // the answer ("ok ..." / "fail ...") once done
    std::function<std::string()> onTimeout;            // the reason given when time runs out
};

// ---- the online match's commands: createroom, match, takekey ----

inline const char* kMatchVerbs[] = {"createroom", "match", "takekey"};

inline int RawOf(engine::PlayerRef p) { return p.IsNone() ? -1 : p.PlayerId(); }

// The own avatar's controller, or null.
inline Network::OnlineThirdPersonController* OwnAvatar(engine::World& world, engine::PlayerRef me) {
    for (auto* c : world.FindObjectsOfType<Network::OnlineThirdPersonController>())
        if (c->IsSpawned() && c->StateAuthority() == me) return c;
    return nullptr;
}

inline OnlineStatsManager* MatchStats(engine::World& world) {
    for (OnlineStatsManager* s : world.FindObjectsOfType<OnlineStatsManager>())
        if (s->IsSpawned()) return s;
    return nullptr;
}

inline std::string MatchLine(engine::World& world) {
    std::string line = "scene=" + world.ActiveSceneName();
    auto field = [&line](const char* key, const std::string& value) {
        line += std::string("\t") + key + "=" + OneLine(value);
    };
    NetworkManager* service = NetworkManager::Instance();
    engine::NetworkRunner* runner = service ? service->Runner() : nullptr;
    const engine::PlayerRef me = runner ? runner->LocalPlayer() : engine::PlayerRef::None();
    field("me", std::to_string(RawOf(me)));
    field("master", std::to_string(runner ? RawOf(runner->MasterClient()) : -1));
    const OnLinePlayerSpawner* spawner = OnLinePlayerSpawner::Instance();
    field("monster", std::to_string(spawner ? RawOf(spawner->monsterRef.Get()) : -1));
    std::vector<std::pair<std::uint32_t, std::string>> avatars;
    for (auto* c : world.FindObjectsOfType<Network::OnlineThirdPersonController>())
        if (c->IsSpawned())
            avatars.emplace_back(c->Object()->Id().Raw(), std::to_string(c->Object()->Id().Raw()) + ":" +
                                                              std::to_string(RawOf(c->StateAuthority())) +
                                                              (c->isMonster ? ":m" : ":h"));
    std::sort(avatars.begin(), avatars.end());
    std::string list;
    for (const auto& [id, text] : avatars) list += (list.empty() ? "" : ";") + text;
    field("avatars", list);
    if (OnlineStatsManager* stats = MatchStats(world)) {
        field("keys",
              std::to_string(stats->CountKeys.Get()) + "/" + std::to_string(stats->MaxCountKeys.Get()));
        field("hiders",
              std::to_string(stats->CountPlayers.Get()) + "/" + std::to_string(stats->MaxCountPlayers.Get()));
        field("mykeys", std::to_string(stats->PlayerKeyCount()));
        field("ended", stats->Ended() ? "1" : "0");
    }
    for (Network::MatchReadyHandler* clock : world.FindObjectsOfType<Network::MatchReadyHandler>())
        if (clock->IsSpawned()) {
            field("phase", std::to_string(clock->TimerPhase.Get()));
            field("time", std::to_string(clock->CurrentTime.Get()));
        }
    int keyObjects = 0, taken = 0;
    for (OnlineKey* key : world.FindObjectsOfType<OnlineKey>())
        if (key->IsSpawned()) ++keyObjects, taken += key->IsTaken() ? 1 : 0;
    field("keyobjects", std::to_string(keyObjects));
    field("keystaken", std::to_string(taken));
    EntryPoint* root = world.FindObjectOfType<EntryPoint>();
    OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr;
    if (::OnlineGameplayHUDView* hud = hub ? hub->OnlineGameplayHUDView() : nullptr) {
        if (hud->_keyCounterText) field("hudkeys", hud->_keyCounterText->Text());
        if (hud->_peopleCounterText) field("hudhiders", hud->_peopleCounterText->Text());
    }
    if (::OnlineGameOverView* over = hub ? hub->OnlineGameOverView() : nullptr; over && over->IsShown())
        field("result", over->_victoryLabel && over->_victoryLabel->ActiveSelf() ? "victory" : "defeat");
    return line;
}

// Fills `p` for one of the match's verbs (kMatchVerbs).
inline void StartMatchCommand(engine::World& world, const std::string& verb, std::istringstream& words,
                              Pending& p) {
    if (verb == "createroom") {
        std::string name;
        int players = 0, seconds = 0;
        words >> name >> players >> seconds;
        p.poll = [&world, name, players, seconds]() -> std::optional<std::string> {
            NetworkManager* service = NetworkManager::Instance();
            if (!service) return "fail no session service in " + world.ActiveSceneName();
            service->CreateRoomFast(name, players, seconds, std::nullopt, {}, false);
            return "ok";
        };
    } else if (verb == "match") {
        p.poll = [&world]() -> std::optional<std::string> { return "ok " + MatchLine(world); };
    } else if (verb == "takekey") {
        double seconds = 30;
        words >> seconds;
        p.until = Clock::now() +
                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        auto path = std::make_shared<PathFollower>();
        auto startCount = std::make_shared<std::optional<int>>();
        auto last = std::make_shared<Clock::time_point>(Clock::now());
        p.poll = [&world, path, startCount, last]() -> std::optional<std::string> {
            NetworkManager* service = NetworkManager::Instance();
            engine::NetworkRunner* runner = service ? service->Runner() : nullptr;
            OnlineStatsManager* stats = MatchStats(world);
            auto* own = runner ? OwnAvatar(world, runner->LocalPlayer()) : nullptr;
            if (!stats || !own) return "fail no match or no own avatar here";
            if (!*startCount) *startCount = stats->PlayerKeyCount();
            if (stats->PlayerKeyCount() > **startCount) {
                SteerGamepad(world, {0, 0, 0});
                return "ok " + std::to_string(stats->PlayerKeyCount());
            }
            const glm::vec3 at = own->GetEntity().Transform().Position();
            OnlineKey* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            for (OnlineKey* key : world.FindObjectsOfType<OnlineKey>()) {
                if (!key->IsSpawned() || key->IsTaken()) continue;
                const float d = FlatLength(key->GetEntity().Transform().Position() - at);
                if (d < best) best = d, nearest = key;
            }
            const auto now = Clock::now();
            const double dt = std::chrono::duration<double>(now - *last).count();
            *last = now;
            // At the key the stick is let go: the pick-up waits for its holder's word.
            SteerGamepad(world, !nearest || best < 0.3f
                                    ? glm::vec3(0)
                                    : path->Direction(at, nearest->GetEntity().Transform().Position(), dt));
            return std::nullopt;
        };
        p.onTimeout = [&world] {
            SteerGamepad(world, {0, 0, 0});
            return MatchLine(world);
        };
    }
}

// ---- end of the online match's commands ----
// ---- the session flow's commands ----

inline std::string FlowLine(engine::World& world) {
    std::string line = "scene=" + world.ActiveSceneName();
    App* app = App::FindInstance();
    if (!app) return line;
    line += "\tstatus=" + std::string(ConnectionStatusName(app->ConnectionStatus()));
    if (engine::NetworkRunner* runner = app->Runner(); runner && runner->IsRunning())
        line += "\tsession=" + OneLine(runner->GetSessionInfo().name);
    line += std::string("\towner=") + (app->IsSessionOwner() ? "1" : "0");
    line += std::string("\tloading=") + (app->IsLoadingScreenShown() ? "1" : "0");
    std::string rows;
    if (SessionListPanel* browser = world.FindObjectOfType<SessionListPanel>())
        for (HostSessionItem* row : browser->Rows())
            rows += (rows.empty() ? "" : ";") + OneLine(row->Data().roomName) + " " +
                    std::to_string(row->Info().playerCount) + "/" + std::to_string(row->Info().maxPlayers);
    line += "\trows=" + rows;
    std::string listed;
    if (RoomLobbySettings* room = world.FindObjectOfType<RoomLobbySettings>())
        for (const std::string& name : room->Listed()) listed += (listed.empty() ? "" : ";") + OneLine(name);
    line += "\tlisted=" + listed;
    return line;
}

inline engine::Entity* FlowJoinButton(engine::World& world, const std::string& room) {
    if (SessionListPanel* browser = world.FindObjectOfType<SessionListPanel>())
        for (HostSessionItem* row : browser->Rows())
            if (row->Data().roomName == room) {
                for (engine::Button* button : row->GetEntity().GetComponentsInChildren<engine::Button>())
                    return &button->GetEntity();
            }
    return nullptr;
}

inline Pending StartFlowCommand(engine::World& world, Pending p, const std::string& verb,
                                std::istream& words) {
    if (verb == "flow") {
        p.poll = [&world]() -> std::optional<std::string> { return "ok " + FlowLine(world); };
    } else if (verb == "load") {
        std::string name;
        double seconds = 10;
        words >> name >> seconds;
        p.until = Clock::now() +
                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        auto asked = std::make_shared<bool>(false);
        p.poll = [&world, name, asked]() -> std::optional<std::string> {
            if (!*asked) {
                *asked = true;
                if (!world.LoadScene(name)) return "fail no scene " + name;
                return std::nullopt;
            }
            if (world.ActiveSceneName() != name || world.IsSceneLoadPending()) return std::nullopt;
            return "ok";
        };
        p.onTimeout = [&world] { return "in " + world.ActiveSceneName(); };
    } else {
        std::string room;
        std::getline(words >> std::ws, room);
        auto clicked = std::make_shared<bool>(false);
        p.onTimeout = [&world, room] { return WhyNotClickable(FlowJoinButton(world, room)); };
        p.poll = [&world, room, clicked]() -> std::optional<std::string> {
            engine::Entity* button = FlowJoinButton(world, room);
            if (*clicked) return "ok";
            if (!WhyNotClickable(button).empty()) return std::nullopt;
            Click(world, *button);
            *clicked = true;
            return std::nullopt;
        };
    }
    return p;
}

// The child's side: runs the game and its commands until the test goes.
inline void RunGame(int commands, int reports, const GameProcessOptions& options,
                    const std::filesystem::path& folder) {
    fcntl(commands, F_SETFL, O_NONBLOCK);
    auto say = [reports](const std::string& line) {
        const std::string text = line + "\n";
        if (write(reports, text.data(), text.size()) < 0) _exit(3);
    };
    engine::LogCapture log;  // forwarded line by line; echo off keeps the test's output readable
    std::size_t logSent = 0;

    // As the launcher: the store and the record, the platform, the connector, then the world.
    auto store = std::make_shared<engine::FilePreferencesStore>(folder);
    store->SetString("Progress", options.progress);
    store->SetInt("AdConsent", 0);  // the consent question was answered before
    store->Save();
    auto desktop =
        std::make_shared<engine::DesktopApplicationServices>(false, [](const std::string&) { return false; });
    engine::ScopedApplicationServices platform(desktop);
    engine::OnlineOptions onlineOptions;
    onlineOptions.relay = {"127.0.0.1", options.relayPort};
    auto online = engine::OnlineConnector::Create(onlineOptions);
    engine::OnlineConnector::Install(online);
    desktop->SetInternetProbe([online] { return online->Reachable(); });
    engine::ScopedPreferences preferences(store);
    FakePlatformServices services;

    auto world = std::make_unique<engine::World>();
    world->GetTime().maximumDeltaTime = 0.1f;
    {
        engine::ScopedCurrentWorld in(*world);
        engine::Random::Seed(options.seed);
    }
    online->Attach(*world);
    InstallGame(*world);
    world->LoadScene(0);

    std::deque<std::string> queue;
    std::optional<Pending> pending;
    std::string input;

    auto shown = [&] {
        std::string line = "scene=" + world->ActiveSceneName();
        line += "\tembedded=" + std::to_string(online->EmbeddedRunning() ? 1 : 0);
        std::string rows;
        for (const std::string& row : LobbyRows(*world)) rows += (rows.empty() ? "" : ";") + row;
        line += "\trows=" + OneLine(rows);
        EntryPoint* root = world->FindObjectOfType<EntryPoint>();
        OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr;
        RoomView* room = hub ? hub->RoomView() : nullptr;
        if (room && room->IsShown() && room->roomNameText)
            line += "\troom=" + OneLine(room->roomNameText->Text());
        ErrorView* error = hub ? hub->ErrorView() : nullptr;
        if (error && error->IsShown() && error->errorText)
            line += "\terror=" + OneLine(error->errorText->Text());
        return line;
    };
    auto start = [&](const std::string& line) -> Pending {
        std::istringstream words(line);
        std::string id, verb, path;
        words >> id >> verb;
        Pending p{id,
                  OneLine(line.substr(std::min(line.size(), id.size() + 1))),
                  Clock::now() + std::chrono::seconds(20),
                  {},
                  {}};
        std::string rest;
        auto restOfLine = [&] {
            std::getline(words >> std::ws, rest);
            return rest;
        };
        if (verb == "press" || verb == "type" || verb == "select" || verb == "join") {
            std::string text;
            std::function<engine::Entity*()> find;
            if (verb == "join") {
                text = restOfLine();
                path = "the join button of " + text;
                find = [&world, text] { return JoinButtonOf(*world, text); };
            } else {
                // A press names only its element, so that name may hold spaces ("No Thanks").
                if (verb == "press")
                    path = restOfLine();
                else
                    words >> path;
                text = verb == "press" ? std::string() : restOfLine();
                find = [&world, path] { return FindElement(*world, path); };
            }
            auto stage = std::make_shared<int>(0);
            p.onTimeout = [find] { return WhyNotClickable(find()); };
            p.poll = [&world, verb, path, text, stage, find]() -> std::optional<std::string> {
                engine::Entity* element = find();
                if (*stage == 0) {  // waits until a player could click it
                    if (!WhyNotClickable(element).empty()) return std::nullopt;
                    if (verb == "type" && !element->GetComponent<engine::TextInput>())
                        return "fail not a text field";
                    if (verb == "select" && !element->GetComponent<engine::Dropdown>())
                        return "fail not a dropdown";
                    Click(*world, *element);
                    *stage = 1;
                    return std::nullopt;
                }
                if (!element) return "fail " + path + " went away";
                if (verb == "press" || verb == "join") return "ok";
                if (verb == "type") {
                    auto* field = element->GetComponent<engine::TextInput>();
                    engine::EventSystem* events = engine::EventSystem::Current();
                    if (!field->IsFocused() || !events) return "fail the click gave it no focus";
                    for (std::size_t n = field->Text().size(); n > 0; --n)
                        events->PressEditKey(engine::EditKey::Backspace);
                    events->TypeText(text);
                    events->PressEditKey(engine::EditKey::Submit);
                    return "ok " + OneLine(field->Text());
                }
                auto* dropdown = element->GetComponent<engine::Dropdown>();
                if (*stage == 1) {  // the list is open: click the option
                    for (engine::Button* item : dropdown->Items()) {
                        const auto* label = item->GetEntity().GetComponentInChildren<engine::Label>();
                        if (!label || label->Text() != text) continue;
                        if (const std::string why = WhyNotClickable(&item->GetEntity()); !why.empty())
                            return std::string("fail option ").append(text).append(" ").append(why);
                        Click(*world, item->GetEntity());
                        *stage = 2;
                        return std::nullopt;
                    }
                    return "fail no option " + text +
                           (dropdown->IsExpanded() ? "" : " (the list did not open)");
                }
                const int value = dropdown->Value();
                const auto& all = dropdown->Options();
                if (value < 0 || value >= static_cast<int>(all.size()) || all[value] != text)
                    return "fail chose " + (value < static_cast<int>(all.size()) ? all[value] : "nothing");
                return "ok " + text;
            };
        } else if (verb == "scene") {
            std::string name;
            double seconds = 10;
            words >> name >> seconds;
            p.until = Clock::now() +
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            p.poll = [&world, name]() -> std::optional<std::string> {
                EntryPoint* root = world->FindObjectOfType<EntryPoint>();
                const bool loading = world->IsSceneLoadPending() ||
                                     (root && root->SceneLoader() && root->SceneLoader()->IsBusy());
                if (world->ActiveSceneName() != name || loading) return std::nullopt;
                return "ok";
            };
            p.onTimeout = [&world] { return "in " + world->ActiveSceneName(); };
        } else if (verb == "row" || verb == "norow") {
            std::string name, count;
            double seconds = 10;
            words >> name;
            if (verb == "row") words >> count;
            words >> seconds;
            p.until = Clock::now() +
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            p.poll = [&world, verb, name, count]() -> std::optional<std::string> {
                const std::vector<std::string> rows = LobbyRows(*world);
                const bool listed = std::any_of(rows.begin(), rows.end(), [&](const std::string& r) {
                    return r.rfind(name + " ", 0) == 0 && (verb == "norow" || r == name + " " + count);
                });
                if (listed != (verb == "row")) return std::nullopt;
                return "ok";
            };
            p.onTimeout = [&world] {
                std::string all;
                for (const std::string& r : LobbyRows(*world)) all += "[" + r + "]";
                return "rows " + all;
            };
        } else if (verb == "show") {
            p.poll = [&]() -> std::optional<std::string> { return "ok " + shown(); };
        } else if (verb == "hidden") {
            double seconds = 10;
            words >> path >> seconds;
            p.until = Clock::now() +
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            p.poll = [&world, path]() -> std::optional<std::string> {
                engine::Entity* element = FindElement(*world, path);
                if (element && element->ActiveInHierarchy()) return std::nullopt;
                return "ok";
            };
        } else if (std::find(std::begin(kMatchVerbs), std::end(kMatchVerbs), verb) != std::end(kMatchVerbs)) {
            StartMatchCommand(*world, verb, words, p);
        } else if (verb == "load" || verb == "flow" || verb == "flowjoin") {
            p = StartFlowCommand(*world, p, verb, words);
            // ---- emotes ----
        } else if (verb == "feed" || verb == "bubble") {
            std::size_t count = 0;
            double seconds = 10;
            if (verb == "feed") words >> count;
            words >> seconds;
            p.until = Clock::now() +
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            p.poll = [&world, verb, count]() -> std::optional<std::string> {
                if (verb == "bubble") {
                    for (WorldEmotionUI* bubble : world->FindObjectsOfType<WorldEmotionUI>())
                        if (bubble->IsShown() && bubble->emotionText)
                            return "ok " + bubble->emotionText->Text();
                    return std::nullopt;
                }
                EntryPoint* root = world->FindObjectOfType<EntryPoint>();
                OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr;
                EmotionsHUDView* panel = hub ? hub->EmotionsHUDView() : nullptr;
                const MessageViewer* feed =
                    panel ? panel->GetEntity().GetComponent<MessageViewer>() : nullptr;
                if (!feed || feed->Lines().size() != count) return std::nullopt;
                return "ok " + (count ? OneLine(feed->Lines().back()) : std::string());
            };
        } else {
            p.poll = [verb]() -> std::optional<std::string> { return "fail unknown command " + verb; };
        }
        return p;
    };

    const auto frameTime = std::chrono::microseconds(16667);
    auto next = Clock::now();
    while (true) {
        char chunk[512];
        const ssize_t n = read(commands, chunk, sizeof chunk);
        if (n == 0) break;  // the test is gone
        if (n > 0) input.append(chunk, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = input.find('\n')) != std::string::npos;) {
            queue.push_back(input.substr(0, nl));
            input.erase(0, nl + 1);
        }
        if (!pending && !queue.empty()) {
            pending = start(queue.front());
            queue.pop_front();
        }
        world->Frame();
        for (; logSent < log.Entries().size(); ++logSent) say("log " + OneLine(log.Entries()[logSent].text));
        if (pending) {
            engine::ScopedCurrentWorld in(*world);
            if (std::optional<std::string> answer = pending->poll()) {
                say(pending->id + " " + *answer);
                pending.reset();
            } else if (Clock::now() > pending->until) {
                say(pending->id + " fail timed out (" + pending->what +
                    "): " + (pending->onTimeout ? pending->onTimeout() : std::string()));
                pending.reset();
            }
        }
        next += frameTime;
        const auto now = Clock::now();
        if (next < now - frameTime) next = now;  // after a stall, no catching up
        std::this_thread::sleep_until(next);
    }
    online->Detach();
    world.reset();  // the shutdown saves as the game does on exit
    engine::OnlineConnector::Install(nullptr);
}

}  // namespace game_process

// The test's side: one game process and its temporary folder, both gone with it.
class GameProcess {
public:
    struct Answer {
        bool ok = false;
        std::string text;  // after "ok " / "fail "
    };

    explicit GameProcess(std::string name, GameProcessOptions options) : name_(std::move(name)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "nibbet-game-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for " + name_);
        folder_ = pattern;
        process_ = Fork([options, folder = folder_](int in, int out) {
            game_process::RunGame(in, out, options, folder);
        });
    }
    ~GameProcess() {
        process_ = Process();  // killed first, then its folder goes
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one command and waits for its answer, at most `seconds` (longer than the command itself
    // may wait, so its own "fail timed out" answer comes first).
    Answer Ask(const std::string& command, double seconds = 30) {
        const std::string id = std::to_string(next_++);
        process_.Command(id + " " + command);
        const auto line =
            process_.WaitForLine([&](const std::string& l) { return l.rfind(id + " ", 0) == 0; }, seconds);
        if (!line) return {false, "no answer to '" + command + "'"};
        const std::string rest = line->substr(id.size() + 1);
        if (rest == "ok" || rest.rfind("ok ", 0) == 0) return {true, rest.size() > 3 ? rest.substr(3) : ""};
        return {false, rest.size() > 5 ? rest.substr(5) : rest};
    }

    Answer Press(const std::string& path) { return Ask("press " + path); }
    Answer Type(const std::string& path, const std::string& text) { return Ask("type " + path + " " + text); }
    Answer Select(const std::string& path, const std::string& option) {
        return Ask("select " + path + " " + option);
    }
    Answer WaitScene(const std::string& name, double seconds = 20) {
        return Ask("scene " + name + " " + std::to_string(seconds), seconds + 10);
    }
    Answer Join(const std::string& session) { return Ask("join " + session); }
    Answer WaitRow(const std::string& session, const std::string& count, double seconds = 20) {
        return Ask("row " + session + " " + count + " " + std::to_string(seconds), seconds + 10);
    }
    Answer WaitHidden(const std::string& path, double seconds = 20) {
        return Ask("hidden " + path + " " + std::to_string(seconds), seconds + 10);
    }
    Answer WaitNoRow(const std::string& session, double seconds = 20) {
        return Ask("norow " + session + " " + std::to_string(seconds), seconds + 10);
    }
    // ---- emotes ----
    Answer WaitFeed(std::size_t count, double seconds = 20) {
        return Ask("feed " + std::to_string(count) + " " + std::to_string(seconds), seconds + 10);
    }
    Answer WaitBubble(double seconds = 20) { return Ask("bubble " + std::to_string(seconds), seconds + 10); }

    Shown Show() {
        Shown s;
        ForEachField(Ask("show").text, [&s](const std::string& key, const std::string& value) {
            if (key == "scene") s.scene = value;
            if (key == "embedded") s.embeddedRelay = value == "1";
            if (key == "room") s.room = value;
            if (key == "error") s.error = value;
            if (key == "rows") {
                std::stringstream rows(value);
                for (std::string row; std::getline(rows, row, ';');) s.rows.push_back(row);
            }
        });
        return s;
    }
    // Polls `Show` until `done` holds of it, at most `seconds`; the last one seen.
    template <class Done>
    Shown ShowWhen(Done done, double seconds) {
        return PollUntil([this] { return Show(); }, done, seconds);
    }
    // ---- the online match's commands ----
    Answer CreateRoom(const std::string& name, int players, int roundSeconds) {
        return Ask("createroom " + name + " " + std::to_string(players) + " " + std::to_string(roundSeconds));
    }
    Answer TakeKey(double seconds = 30) { return Ask("takekey " + std::to_string(seconds), seconds + 10); }
    MatchShown Match() {
        MatchShown m;
        auto pair = [](const std::string& v, int& x, int& y) {
            const auto slash = v.find('/');
            x = std::atoi(v.substr(0, slash).c_str());
            y = slash == std::string::npos ? -1 : std::atoi(v.substr(slash + 1).c_str());
        };
        ForEachField(Ask("match").text, [&](const std::string& key, const std::string& value) {
            if (key == "scene") m.scene = value;
            if (key == "me") m.me = std::atoi(value.c_str());
            if (key == "master") m.master = std::atoi(value.c_str());
            if (key == "monster") m.monster = std::atoi(value.c_str());
            if (key == "keys") pair(value, m.keys, m.keyGoal);
            if (key == "hiders") pair(value, m.hiders, m.hiderGoal);
            if (key == "hudkeys") m.hudKeys = value;
            if (key == "hudhiders") m.hudHiders = value;
            if (key == "mykeys") m.myKeys = std::atoi(value.c_str());
            if (key == "keyobjects") m.keyObjects = std::atoi(value.c_str());
            if (key == "keystaken") m.keysTaken = std::atoi(value.c_str());
            if (key == "ended") m.ended = value == "1";
            if (key == "phase") m.phase = std::atoi(value.c_str());
            if (key == "time") m.time = std::strtof(value.c_str(), nullptr);
            if (key == "result") m.result = value;
            if (key == "avatars") {
                std::stringstream list(value);
                for (std::string one; std::getline(list, one, ';');) m.avatars.push_back(one);
            }
        });
        return m;
    }
    // Polls `Match` until `done` holds of it, at most `seconds`; the last one seen.
    template <class Done>
    MatchShown MatchWhen(Done done, double seconds) {
        return PollUntil([this] { return Match(); }, done, seconds);
    }
    // ---- end of the online match's commands ----

    // The session flow (game/sessionflow).
    Answer Load(const std::string& scene, double seconds = 20) {
        return Ask("load " + scene + " " + std::to_string(seconds), seconds + 10);
    }
    Answer FlowJoin(const std::string& room) { return Ask("flowjoin " + room); }
    FlowShown Flow() {
        FlowShown s;
        ForEachField(Ask("flow").text, [&s](const std::string& key, const std::string& value) {
            std::vector<std::string> parts;
            std::stringstream list(value);
            for (std::string part; std::getline(list, part, ';');) parts.push_back(part);
            if (key == "scene") s.scene = value;
            if (key == "status") s.status = value;
            if (key == "session") s.session = value;
            if (key == "owner") s.owner = value == "1";
            if (key == "loading") s.loading = value == "1";
            if (key == "rows") s.rows = parts;
            if (key == "listed") s.listed = parts;
        });
        return s;
    }
    // Polls `Flow` until `done` holds of it, at most `seconds`; the last one seen.
    template <class Done>
    FlowShown FlowWhen(Done done, double seconds) {
        return PollUntil([this] { return Flow(); }, done, seconds);
    }
    // The saved progress record as the game's store holds it on disk now ("" when there is none).
    std::string SavedProgress() const {
        std::ifstream in(folder_ / engine::FilePreferencesStore::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        std::string reason;
        const auto entries = engine::FilePreferencesStore::ParseText(text.str(), reason);
        if (!entries) return {};
        const auto it = entries->find("Progress");
        const auto* record = it == entries->end() ? nullptr : std::get_if<std::string>(&it->second);
        return record ? *record : std::string();
    }
    // Everything the game said, its log included, for a failure's message.
    std::string Lines() const { return "---- " + name_ + " ----\n" + process_.Lines(); }
    Process& Child() { return process_; }

private:
    // Calls `fill(key, value)` for each tab-separated "key=value" of a report.
    template <class Fill>
    static void ForEachField(const std::string& report, Fill fill) {
        std::stringstream fields(report);
        for (std::string field; std::getline(fields, field, '\t');) {
            const auto eq = field.find('=');
            fill(field.substr(0, eq), eq == std::string::npos ? std::string() : field.substr(eq + 1));
        }
    }
    // Asks `ask()` every 100 ms until `done` holds of its answer, at most `seconds`; the last one.
    template <class AskOnce, class Done>
    static auto PollUntil(AskOnce ask, Done done, double seconds) {
        const auto until = Process::Steady::now() + std::chrono::duration<double>(seconds);
        auto seen = ask();
        while (!done(seen) && Process::Steady::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            seen = ask();
        }
        return seen;
    }

    std::string name_;
    std::filesystem::path folder_;
    Process process_;
    int next_ = 1;
};

// The options of a game that meets the others at the relay on 127.0.0.1:port, its draws fixed by seed.
inline GameProcessOptions RelayGameOptions(std::uint16_t port, std::uint32_t seed) {
    GameProcessOptions o;
    o.relayPort = port;
    o.seed = seed;
    return o;
}

}  // namespace testing_support

// A player's step that must succeed; a failure ends the test with what the game said.
#define GAME_STEP(game, call)                                                               \
    do {                                                                                    \
        const auto answer_ = (game).call;                                                   \
        ASSERT_TRUE(answer_.ok) << #call << ": " << answer_.text << "\n" << (game).Lines(); \
    } while (false)
