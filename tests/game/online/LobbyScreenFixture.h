/*
 * Sets up everything a lobby test needs and gives it short ways to read the result. SetUp starts
 * the root with its adverts, registers the scenes and counts saves; the test then calls Start, or
 * calls Build and steps the world itself when it has to change something before the first frame.
 * Sessions go from the service through a runner made from a template to an in-process network. The
 * rows that the screen makes from the row template are read back through RowNames and Row.
 */
#pragma once
// A running composition root with a constructed advert controller and fake adverts, and the lobby
// screen built by hand with every widget it uses, its row template and (optionally) a session
// service whose runners reach a relay that never answers, so every attempt stays in flight until
// the test ends it. The screen's first frame runs in Start().
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Entity.h"
#include "engine/net/session/NetworkPrefabTable.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/wire/InProcessNetwork.h"
#include "engine/net/wire/SessionInfo.h"
#include "engine/net/wire/Transport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/EntryPoint.h"
#include "game/online/MultiplayerView.h"
#include "game/online/NetworkManager.h"
#include "game/online/SessionInfoView.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "game/services/AdController.h"
#include "support/FakePlatformServices.h"
#include "support/SoundingRootFixture.h"

namespace lobby_test {

// Describes a listed room. The defaults give an open one in "eu" with one of five places taken, so
// a test states only what matters to it.
inline engine::SessionInfo Session(std::string name, int players = 1, int max = 5, bool open = true,
                                   std::string region = "eu") {
    engine::SessionInfo info;
    info.name = std::move(name);
    info.region = std::move(region);
    info.playerCount = players;
    info.maxPlayers = max;
    info.isOpen = open;
    return info;
}

class LobbyScreenFixture : public testing_support::SoundingRootFixture,
                           protected testing_support::FakePlatformServices {
protected:
    MultiplayerView* view = nullptr;
    NetworkManager* service = nullptr;
    // Takes the clock from the base fixture, which is complete before this member is initialised.
    std::shared_ptr<engine::InProcessNetwork> net = engine::InProcessNetwork::Create(clock, 5);
    // Must stay declared after net, which its initialiser uses. Holding it keeps the listening end
    // in place while nothing answers on it.
    std::unique_ptr<engine::Transport> silentRelay = net->Listen();  // never polled
    // Null until Build runs, so RowNames must not be called before that.
    engine::Entity* rows = nullptr;
    int saves = 0;

    // Gives the entry point its advert controller, which SetUp relies on when it reads
    // root->AdController().
    void BeforeStart(EntryPoint& entry) override {
        entry._adController = world->CreateEntity("Ads", &entry.GetEntity())->AddComponent<AdController>();
    }

    void SetUp() override {
        // The base goes first because it provides the root used below. Saves made while it runs
        // aren't counted, as the counter is attached last.
        SoundingRootFixture::SetUp();
        // The scenes are registered with empty builders: they can be loaded by name but create
        // nothing.
        for (const char* name : {"OnlineMatch", "OnlineRoom"})
            world->RegisterScene(name, [](engine::Scene&) {});
        world->SetBuildList({"Boot", "OnlineMatch", "OnlineRoom"});  // the starts name the room's index
        // Constructs the controller only if starting the root hasn't already done so, which avoids
        // a second construction.
        if (!root->AdController()->IsConstructed()) root->AdController()->Construct();
        root->SaveLoad().OnGameSaved.Add([this] { ++saves; });
    }

    // The screen as the scene builds it; the start window shows.
    void Build(bool withService = true) {
        // Without a service the member stays null, and the screen is built in a world that has no
        // NetworkManager.
        if (withService) {
            service = world->CreateEntity("Service")->AddComponent<NetworkManager>();
            auto runner = std::make_shared<engine::ObjectTemplate>("Runner");
            // The lambda copies the shared pointer, so the template keeps the network alive by
            // itself. Each runner gets a function that opens a connection when called, not a
            // connection shared by all runners.
            runner->WithRoot<engine::NetworkRunner>([n = net](engine::NetworkRunner& r) {
                r.Construct({[n] { return n->Connect(); }, std::make_shared<engine::NetworkPrefabTable>()});
            });
            service->runnerPrefab = runner;
        }
        engine::Entity* canvas = UiEntity("Lobby");
        // The view is added to a live canvas and wired afterwards. All its fields must be set
        // before the first step, which is why Build itself never steps.
        view = canvas->AddComponent<MultiplayerView>();
        engine::Entity* start = UiEntity("Start", canvas);
        engine::Entity* list = UiEntity("List", canvas);
        engine::Entity* create = UiEntity("Create", canvas);
        view->multiplayerStartWindow = start;
        view->sessionListWindow = list;
        view->createRoomWindow = create;
        view->loader = UiEntity("Loader", canvas);
        view->quickPlayButton = NewButton("QuickPlay", start);
        view->findSessionButton = NewButton("FindSession", start);
        view->createSessionButton = NewButton("CreateSession", start);
        view->closeMultiplayerStartWindowButton = NewButton("Close", start);
        view->saveNickNameButton = NewButton("SaveNick", start);
        // The save button starts hidden, before the screen has run a frame.
        view->saveNickNameButton->GetEntity().SetActive(false);
        view->playerNameInput = UiEntity("Nick", start)->AddComponent<engine::TextInput>();
        view->refreshButton = NewButton("Refresh", list);
        view->closeSessionListButton = NewButton("Back", list);
        rows = UiEntity("Rows", list);
        view->container = rows;
        view->createRoomButton = NewButton("CreateRoom", create);
        view->closeCreateRoomButton = NewButton("Back", create);
        view->roomNameInput = UiEntity("RoomName", create)->AddComponent<engine::TextInput>();
        view->maxPlayersDropdown = UiEntity("MaxPlayers", create)->AddComponent<engine::Dropdown>();
        // The choices are texts and a dropdown selects by index, so index 3 means "5" here and
        // "180" in the round times below.
        view->maxPlayersDropdown->SetOptions({"2", "3", "4", "5"});
        view->roundTimeDropdown = UiEntity("RoundTime", create)->AddComponent<engine::Dropdown>();
        view->roundTimeDropdown->SetOptions({"60", "90", "120", "180"});
        view->privateRoomToggle = UiEntity("Private", create)->AddComponent<engine::Toggle>();
        view->sessionInfoViewPrefab = RowTemplate();
        // These two windows are switched off last, leaving the start window as the one shown.
        list->SetActive(false);
        create->SetActive(false);
    }
    void Start(bool withService = true) {
        Build(withService);
        Step();
    }

    std::shared_ptr<engine::ObjectTemplate> RowTemplate() {
        auto t = std::make_shared<engine::ObjectTemplate>("Row");
        // The callback fills in a row's widgets on the root it is given, where WithRoot has
        // already put the SessionInfoView. It captures the fixture, so the template must not be
        // used after the fixture has gone.
        t->WithRoot<engine::RectTransform>().WithRoot<SessionInfoView>().Build([this](engine::Entity& root) {
            auto* row = root.GetComponent<SessionInfoView>();
            row->sessionName = NewLabel("Name", &root);
            row->playerCountText = NewLabel("Count", &root);
            row->regionText = NewLabel("Region", &root);
            row->isLock = UiEntity("Lock", &root);
            row->joinButton = NewButton("Join", &root);
        });
        return t;
    }

    // The rows' names in sibling order under the container.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> out;
        for (engine::Transform* child : rows->Transform().Children()) {
            // A destroyed row can still be among the children until its destruction completes, so
            // it is skipped here. Otherwise a refreshed list would show old names beside new ones.
            if (child->GetEntity().IsDestroyPending()) continue;
            if (auto* row = child->GetEntity().GetComponent<SessionInfoView>())
                out.push_back(row->SessionInfo().name);
        }
        return out;
    }
    // Looks the row up in the view's own map and gives null for a name it doesn't hold, whereas
    // RowNames reads the entities under the container.
    SessionInfoView* Row(const std::string& name) const {
        auto found = view->Rows().find(name);
        return found == view->Rows().end() ? nullptr : found->second.Get();
    }
    // The progress in memory, returned by reference. Stored loads it through SaveLoad instead, so
    // comparing the two tells a change that was only made from one that was also saved.
    Progress& Saved() { return root->Progress(); }
    Progress Stored() { return root->SaveLoad().LoadProgress(); }
};

}  // namespace lobby_test
