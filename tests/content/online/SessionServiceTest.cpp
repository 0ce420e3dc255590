// The session service in whole games side by side over the in-process network and one relay: lobby
// joins and their retries on the fake clock, quick play's matchmaking, named starts and room names,
// every way the connection is lost, stale runners, and the way back to the menu.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/game/OnlineServiceContent.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/Log.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/session/OnlineConnector.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/online/ErrorView.h"
#include "game/online/MultiplayerView.h"
#include "game/online/NetworkEventsProvider.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlineInterfaceManager.h"
#include "support/GameSet.h"

using testing_support::GameSet;

namespace {

// The nick is spliced into the JSON unescaped, so it must hold no quote or backslash. It comes
// back in the rooms that quick play names itself: the nick Ann gives the `_Ann` ending that the
// quick play test matches.
std::string Record(const std::string& nick) {
    return R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1,)"
           R"("playerNickName":")" +
           nick + R"("},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";
}

// A runner that never reaches a relay: every lobby join and start on it fails at once.
std::shared_ptr<engine::ObjectTemplate> DeadRunner() {
    // The transport factory returns a null pointer, so a join fails inside the call itself,
    // without a step of the clock. Tests put this template in `runnerPrefab` after the lobby is
    // entered, so the lobby's first runner is still a working one.
    auto t = std::make_shared<engine::ObjectTemplate>("DeadRunner");
    t->WithRoot<engine::NetworkRunner>([](engine::NetworkRunner& r) {
        r.Construct({[] { return std::unique_ptr<engine::Transport>(); },
                     std::make_shared<engine::NetworkPrefabTable>()});
    });
    return t;
}

class SessionService : public ::testing::Test {
protected:
    // Start indexes the arrays below by game without a bounds check, so a test may pass at most
    // this many nicks. The room name test already uses all five: four cases and one joiner. When
    // raising it, extend the initialiser of `reachable` as well, because entries left out of it
    // start as false.
    static constexpr int kMaxGames = 5;
    // Per game: whether its connector reports the relay reachable, and whether its connections
    // go to a network with no relay on it (they fail to connect).
    std::array<bool, kMaxGames> reachable{true, true, true, true, true};
    std::array<bool, kMaxGames> noRelay{};
    // The peer id the relay knows each game's newest connection by (connections are numbered in
    // the order they are made, and every one goes through the connectors below).
    std::array<engine::PeerId, kMaxGames> peer{};
    engine::PeerId connections = 0;
    std::unique_ptr<GameSet> set;
    std::shared_ptr<engine::InProcessNetwork> empty;

    // Replaces all games at once, so a test may call it again for each case of a table; service,
    // view and runner pointers taken from the earlier set are then dead. The `reachable` and
    // `noRelay` flags belong to the fixture and keep their values, so a test that changes them
    // inside a loop puts them back itself.
    void Start(const std::vector<std::string>& nicks) {
        std::vector<std::string> records;
        for (const auto& n : nicks) records.push_back(Record(n));
        set = std::make_unique<GameSet>(records);
        // The network without a relay shares the games' clock, so its connection attempts run out
        // in the same fake time that the set's steps advance.
        empty = engine::InProcessNetwork::Create(set->clock, 3);
        for (int i = 0; i < set->Count(); ++i) {
            auto in = set->In(i);
            engine::OnlineOptions options;
            // The flags are read on each connection, not when the connector is installed, so a
            // test can flip `noRelay` in mid-run and the next runner follows it. The lambda keeps
            // `this`, so the fixture has to outlive the connector.
            options.transport = [this, i]() -> std::unique_ptr<engine::Transport> {
                // Leaves before the counter moves: a connection on the other network takes no
                // number on the relay's one, and counting it would shift every later peer id.
                if (noRelay[i]) return empty->Connect();
                peer[i] = ++connections;
                return set->net->Connect();
            };
            options.reachable = [this, i] { return reachable[i]; };
            engine::OnlineConnector::Install(engine::OnlineConnector::Create(std::move(options), set->clock));
        }
    }

    // The instance is looked up with game i entered, and that ends on return. Null when the game's
    // current scene has no service, as after going back to the menu. A reload of the lobby makes a
    // new service, so don't keep the raw pointer across one.
    NetworkManager* Service(int i) {
        auto in = set->In(i);
        return NetworkManager::Instance();
    }
    engine::NetworkRunner* Runner(int i) {
        NetworkManager* s = Service(i);
        return s ? s->Runner() : nullptr;
    }
    // Null while the game has no interface manager yet, which is why EnterLobby waits for this
    // view as well as for the scene.
    ErrorView* Errors(int i) {
        ::OnlineInterfaceManager* hub = (*set)[i].root->OnlineInterfaceManager();
        return hub ? hub->ErrorView() : nullptr;
    }
    // The message the player sees, empty while the error view is closed.
    std::string Error(int i) {
        // A missing view reads the same as a closed one. A test that expects an empty string
        // should therefore know that the view exists, which EnterLobby ensures.
        ErrorView* view = Errors(i);
        return view && view->IsShown() ? view->errorText->Text() : std::string();
    }
    void CloseError(int i) {
        auto in = set->In(i);
        Errors(i)->CloseError();
    }
    bool Steady(int i) {
        return (*set)[i].world->ActiveSceneName() != "Loading" && !(*set)[i].root->SceneLoader()->IsBusy();
    }
    bool InLobby(int i) {
        return (*set)[i].world->ActiveSceneName() == "OnlineLobby" && Steady(i) && Service(i);
    }
    // The inner block leaves game i before RunUntil steps the whole set. False means that the
    // lobby, its service or its error view did not come up within 30 s.
    bool EnterLobby(int i) {
        {
            auto in = set->In(i);
            (*set)[i].root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
        }
        return set->RunUntil([&] { return InLobby(i) && Errors(i); }, 30);
    }
    // Unlike InLobby this does not ask for Steady: the room scene is active and the runner is
    // running, but the scene loader may still be busy.
    bool InRoom(int i) {
        engine::NetworkRunner* r = Runner(i);
        return (*set)[i].world->ActiveSceneName() == SceneNames::OnlineRoom && r && r->IsRunning();
    }
    // The condition is never true, so RunUntil uses up the full time and its false result carries
    // no meaning.
    void Wait(double seconds) {
        set->RunUntil([] { return false; }, seconds);
    }
    template <class F>
    void With(int i, F&& f) {
        // The game stays entered for the length of the call, so `f` may look up that game's other
        // singletons too. The service is dereferenced unchecked and must exist.
        auto in = set->In(i);
        f(*Service(i));
    }
    // Game i creates a room through the service and waits until it is in the room scene.
    bool Create(int i, const std::string& name, int players = 5, int roundTime = 90, bool isPrivate = false) {
        // Both callbacks are left empty, so a failed creation shows here only as a false result
        // after the 30 s run out.
        With(i, [&](NetworkManager& s) { s.CreateRoomFast(name, players, roundTime, {}, {}, isPrivate); });
        return set->RunUntil([&] { return InRoom(i); }, 30);
    }
    bool QuickPlay(int i) {
        With(i, [](NetworkManager& s) { s.CreateOrJoinRoom(); });
        return set->RunUntil([&] { return InRoom(i); }, 30);
    }
};

// ---- lobby joins ----

TEST_F(SessionService, AFailingLobbyJoinIsTriedSixTimesTenSecondsApartThenOnlyAJoinWithItsOwnCallbackEnds) {
    Start({"Ann"});
    ASSERT_TRUE(EnterLobby(0));
    std::vector<double> joins;  // when `count` grew
    double readyAt = -1;
    int shutdowns = 0;
    NetworkManager* service = Service(0);
    // Swapped after EnterLobby, so only the runner that Refresh builds from now on is the dead
    // one.
    service->runnerPrefab = DeadRunner();
    service->onShootDownRunner.Add([&] { ++shutdowns; });
    const double t0 = set->clock->Now();
    With(0, [&](NetworkManager& s) { s.Refresh([&] { readyAt = set->clock->Now(); }); });
    // Checked before any step, since the join fails at once. The service joins prefix, reason and
    // message without separators, so the expected text runs together.
    EXPECT_EQ(Error(0), "Result not okConnectionFailedno transport to the relay");
    // The first join is already counted by now, so it is entered by hand at t0 and the loop
    // records only further growth.
    int seen = service->count;
    joins.push_back(t0);
    for (double t = 0; t < 80; t += GameSet::kDt) {
        set->Step();
        if (service->count != seen) {
            seen = service->count;
            joins.push_back(set->clock->Now());
        }
    }
    // Six joins fall at 0, 10, 20, 30, 40 and 50 s. The loop runs for 80 s, so a seventh would
    // have had 30 s, three retry intervals, to appear.
    ASSERT_EQ(joins.size(), 6u);
    for (std::size_t k = 0; k < joins.size(); ++k) EXPECT_NEAR(joins[k] - t0, 10.0 * k, 0.2) << k;
    EXPECT_EQ(readyAt, -1) << "the retries carry no ready callback; the error's close unblocks the lobby";
    // The message differs from the first one because the retries run on the same runner, which has
    // shut down by then.
    EXPECT_EQ(Error(0), "Result not okErrorthe runner has shut down");
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(Service(0), service) << "a failing join never reloads the lobby";

    // The seventh join of this service object fails without a retry; its own callback follows
    // after the wait.
    const double t7 = set->clock->Now();
    With(0, [&](NetworkManager& s) { s.Refresh([&] { readyAt = set->clock->Now(); }); });
    Wait(10.2);
    EXPECT_NEAR(readyAt - t7, 10.0, 0.1);
    // Longer than one retry interval, so a retry of the seventh join would have raised the count
    // to 8.
    Wait(15);
    EXPECT_EQ(service->count, 7);
}

TEST_F(SessionService, TwoRefreshesReplaceTheRunnerTwiceAndOnlyTheNewestJoinSpeaks) {
    Start({"Ann", "Bob"});
    ASSERT_TRUE(EnterLobby(0));
    ASSERT_TRUE(EnterLobby(1));
    // Gives the lobby a session to list, so the wait for a non-empty list below can end; being
    // private, it also shows that the list is not filtered.
    ASSERT_TRUE(Create(1, "Hidden", 5, 90, true));

    int shutdowns = 0, clouds = 0, firstReady = 0, secondReady = 0;
    std::vector<std::string> listed;
    NetworkManager* service = Service(0);
    service->onShootDownRunner.Add([&] { ++shutdowns; });
    service->onConnectToCloud.Add([&] { ++clouds; });
    service->onSessionListUpdated.Add([&](const std::vector<engine::SessionInfo>& list) {
        listed.clear();
        for (const auto& s : list) listed.push_back(s.name);
    });
    With(0, [&](NetworkManager& s) { s.Refresh([&] { ++firstReady; }); });
    // A Ref and not a raw pointer, because it must turn null when the runner's object is
    // destroyed; the check after the wait relies on that.
    const engine::Ref<engine::NetworkRunner> first = Runner(0);
    With(0, [&](NetworkManager& s) { s.Refresh([&] { ++secondReady; }); });
    const engine::Ref<engine::NetworkRunner> second = Runner(0);
    // No step has run since the second refresh, so the replaced runner still exists here and the
    // two can be compared.
    ASSERT_TRUE(first && second && first != second);
    ASSERT_TRUE(set->RunUntil([&] { return clouds > 0 && !listed.empty(); }, 10));
    // Leaves a late callback of the replaced join a second to arrive, so that the exact counts
    // below mean something.
    Wait(1);

    EXPECT_FALSE(first) << "the replaced runner is shut down with its object";
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(clouds, 1);
    EXPECT_EQ(firstReady, 0) << "the replaced runner's join is over";
    EXPECT_EQ(secondReady, 1);
    EXPECT_EQ(Error(0), "");
    EXPECT_EQ(listed, std::vector<std::string>{"Hidden"}) << "private rooms are listed";
    {
        auto in = set->In(0);
        ASSERT_TRUE(NetworkEventsProvider::Instance());
        // The events provider sits on the runner's own entity, so each new runner brings a new
        // one, and the instance has to move on from the replaced runner to the current one.
        EXPECT_EQ(&NetworkEventsProvider::Instance()->GetEntity(), &second->GetEntity());
    }
}

// A retry belongs to the runner it began on: a newer runner or a game start ends it.
TEST_F(SessionService, ALobbyRetryStopsWhenItsRunnerIsReplacedOrAGameStarts) {
    struct Case {
        const char* name;
        bool quickPlay;
        // For the refresh these are the failed join and the new one, 2 in all. Quick play makes no
        // lobby join, which leaves only the failed one.
        int joins;  // lobby joins made in all
    };
    for (const Case& c : {Case{"refresh", false, 2}, Case{"quick play", true, 1}}) {
        SCOPED_TRACE(c.name);
        Start({"Ann"});
        ASSERT_TRUE(EnterLobby(0));
        NetworkManager* service = Service(0);
        int clouds = 0;
        service->onConnectToCloud.Add([&] { ++clouds; });
        service->runnerPrefab = DeadRunner();
        With(0, [](NetworkManager& s) { s.Refresh({}); });
        ASSERT_NE(Error(0), "");
        // Closed here so that the empty error expected at the end proves that no later retry
        // failed and opened it again.
        CloseError(0);
        // Shorter than the 10 s retry wait, so the retry is still pending when the runner is
        // replaced. The 15 s wait further down then goes well past the moment it was due.
        Wait(2);
        // Must come before the next start, which builds its runner from this template.
        service->runnerPrefab = OnlineServiceContent::RunnerTemplate();
        if (c.quickPlay)
            ASSERT_TRUE(QuickPlay(0));
        else
            With(0, [](NetworkManager& s) { s.Refresh({}); });
        Wait(15);
        EXPECT_EQ(service->count, c.joins);
        EXPECT_EQ(clouds, c.quickPlay ? 0 : 1);
        EXPECT_EQ(Error(0), "");
        EXPECT_EQ(InRoom(0), c.quickPlay);
    }
}

// ---- quick play ----

TEST_F(SessionService, QuickPlayJoinsOnlyAnOpenPublicRoomWithTheDefaultRoundTime) {
    struct Case {
        const char* name;
        int players;
        int roundTime;
        bool isPrivate;
        bool joins;
    };
    // The generated name carries a number from 10000 to 99999 and the player's nick.
    const std::regex made("Public_NibbetDance_[1-9][0-9]{4}_Ann");
    // Each refused room differs from the open one in a single respect: one slot, already taken by
    // its creator; the private flag; or 120 s in place of the default 90.
    for (const Case& c :
         {Case{"open", 5, 90, false, true}, Case{"full", 1, 90, false, false},
          Case{"private", 5, 90, true, false}, Case{"other round time", 5, 120, false, false}}) {
        SCOPED_TRACE(c.name);
        Start({"Ann", "Bob"});
        ASSERT_TRUE(EnterLobby(0));
        ASSERT_TRUE(EnterLobby(1));
        ASSERT_TRUE(Create(1, "Room", c.players, c.roundTime, c.isPrivate));
        ASSERT_TRUE(QuickPlay(0));
        const engine::SessionInfo& session = Runner(0)->GetSessionInfo();
        if (c.joins) {
            EXPECT_EQ(session.name, "Room");
            EXPECT_TRUE(set->RunUntil([&] { return Runner(1)->ActivePlayers().size() == 2; }, 5));
        } else {
            EXPECT_TRUE(std::regex_match(session.name, made)) << session.name;
            EXPECT_EQ(session.maxPlayers, 5);
            EXPECT_EQ(session.properties.at(NetworkManager::kRoundTimeProperty), engine::SessionProperty(90));
            EXPECT_EQ(session.properties.at(NetworkManager::kPrivateProperty),
                      engine::SessionProperty(false));
            // The passed-over room and the new one. A count of 1 would mean that no room was made.
            EXPECT_EQ(set->relay->SessionCount(), 2);
        }
    }
}

// A quick play that fails (its start, or with an exception on the way) says so, and closing the
// error gives the lobby screen back.
TEST_F(SessionService, AFailedQuickPlayShowsItsErrorAndItsCloseUnblocksTheLobby) {
    // The exception is thrown when the template is instantiated, not here, so it reaches the
    // service in the middle of its quick play.
    auto throwing = std::make_shared<engine::ObjectTemplate>(
        "Broken", [](engine::Entity&) { throw std::runtime_error("the runner could not be built"); });
    throwing->WithRoot<engine::NetworkRunner>();
    struct Case {
        const char* name;
        std::shared_ptr<engine::ObjectTemplate> runner;
        std::string shown;
    };
    for (const Case& c :
         {Case{"start failed", DeadRunner(), "Failed to Start: ConnectionFailed no transport to the relay"},
          Case{"exception", throwing, "Failed to Start: the runner could not be built"}}) {
        SCOPED_TRACE(c.name);
        Start({"Ann"});
        ASSERT_TRUE(EnterLobby(0));
        Service(0)->runnerPrefab = c.runner;
        MultiplayerView* lobby = (*set)[0].world->FindObjectOfType<MultiplayerView>();
        // Goes through the view's button and not the QuickPlay helper, because the blocking
        // checked below is the view's own state.
        set->Press(0, *lobby->quickPlayButton);
        ASSERT_TRUE(set->RunUntil([&] { return !Error(0).empty(); }, 2));
        EXPECT_EQ(Error(0), c.shown);
        EXPECT_TRUE(lobby->IsBlocked());
        set->Press(0, *Errors(0)->closeButton);
        EXPECT_FALSE(lobby->IsBlocked());
        EXPECT_TRUE(InLobby(0));
    }
}

// ---- named starts ----

TEST_F(SessionService, RoomNamesAreCleanedAndCutToTheSessionNameAndANamedStartJoinsAnExistingRoom) {
    struct Case {
        const char* name;
        std::string given;
        std::string expected;  // a pattern
    };
    std::string accents;
    // The cut at 128 bytes keeps 64 whole characters, so the expected name ends on a character
    // boundary.
    for (int k = 0; k < 100; ++k) accents += "\xC3\xA9";  // 200 bytes of two-byte characters
    // Order matters: the joining part below takes the room of index 2 and expects it to be called
    // BadRoom. The expected names are used as regular expressions, so a literal one must hold no
    // special characters.
    const std::vector<Case> cases = {
        {"blank", "   ", "NibbetDance[1-9][0-9]{3}"},
        {"only control characters", "\x01\x02\x7F", "NibbetDance[1-9][0-9]{3}"},
        {"control characters inside", "Bad\nRoom\t", "BadRoom"},
        {"too long", accents, accents.substr(0, 128)},
    };
    // One game more than there are cases; the last one creates nothing and joins an existing room.
    std::vector<std::string> nicks(cases.size() + 1, "Ann");
    Start(nicks);
    for (int i = 0; i <= static_cast<int>(cases.size()); ++i) ASSERT_TRUE(EnterLobby(i)) << i;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        ASSERT_TRUE(Create(static_cast<int>(k), cases[k].given));
        const std::string& made = Runner(static_cast<int>(k))->GetSessionInfo().name;
        EXPECT_TRUE(std::regex_match(made, std::regex(cases[k].expected))) << made;
    }
    const int last = static_cast<int>(cases.size());
    // The name is read back from the session, since the cleaned name, not the given one, is what
    // the relay knows.
    const std::string existing = Runner(2)->GetSessionInfo().name;
    bool failed = false;
    With(last, [&](NetworkManager& s) {
        s.ConnectToSession(
            existing, 5, 90, [&] { failed = true; }, false);
    });
    ASSERT_TRUE(set->RunUntil([&] { return InRoom(last); }, 30));
    EXPECT_FALSE(failed);
    EXPECT_EQ(Runner(last)->GetSessionInfo().name, "BadRoom");
    EXPECT_TRUE(set->RunUntil([&] { return Runner(2)->ActivePlayers().size() == 2; }, 5));
    // Five games but four sessions: the named start joined and did not create a room of its own.
    EXPECT_EQ(set->relay->SessionCount(), static_cast<int>(cases.size()));
}

// ---- losing the connection ----

TEST_F(SessionService, EveryLostConnectionShowsItsErrorAndBringsTheLobbyBackWithTheRunnerGone) {
    struct Case {
        const char* name;
        std::string shown;
        bool inRoom;  // the connection is lost in the room; else a lobby join cannot connect
    };
    for (const Case& c : {Case{"server disconnection", "Disconnected from serverConnectionLost", true},
                          Case{"no internet", "No internet connection", true},
                          Case{"failed connection", "Disconnected from serverRelayUnreachable", false}}) {
        SCOPED_TRACE(c.name);
        Start({"Ann", "Bob"});
        ASSERT_TRUE(EnterLobby(0));
        ASSERT_TRUE(EnterLobby(1));
        if (c.inRoom) {
            ASSERT_TRUE(Create(1, "Den"));
            ASSERT_TRUE(QuickPlay(0));
            ASSERT_TRUE(set->RunUntil([&] { return Runner(1)->ActivePlayers().size() == 2; }, 5));
        }
        // Turns null when the service is destroyed with its scene, which is how the wait below
        // tells a reloaded lobby from the one the game was already in.
        const engine::Ref<NetworkManager> before = Service(0);
        engine::Ref<engine::NetworkRunner> lost;
        if (c.shown == "No internet connection") {
            lost = Runner(0);
            // The connection itself stays up; only the reachability poll can notice this. The poll
            // comes every 5 s, hence the 6 s limit on the wait for the error.
            reachable[0] = false;
        } else if (c.inRoom) {
            lost = Runner(0);
            // Quick play made this game's newest connection, so the peer id is that of the runner
            // in the room.
            set->net->Sever(peer[0]);
        } else {
            noRelay[0] = true;
            With(0, [](NetworkManager& s) { s.Refresh({}); });
            // Taken after the refresh, so it is the runner that cannot connect and not the one it
            // replaced.
            lost = Runner(0);
        }
        ASSERT_TRUE(set->RunUntil([&] { return !Error(0).empty(); }, 6));
        EXPECT_EQ(Error(0), c.shown);
        // Restored before the lobby is loaded again, or its new runner would meet the same
        // failure; the next case also starts from these flags.
        reachable[0] = true;
        noRelay[0] = false;
        ASSERT_TRUE(set->RunUntil([&] { return !before && InLobby(0); }, 30)) << "the lobby is loaded again";
        EXPECT_FALSE(lost) << "its runner is shut down with its object";
        if (c.inRoom) {
            // Holds for the reachability case too, where the relay never saw a broken connection:
            // the shutdown itself has to take the player out of the session.
            EXPECT_EQ(Runner(1)->ActivePlayers().size(), 1u) << "no ghost keeps the slot";
        }
    }
}

TEST_F(SessionService, TheReachabilityPollInTheLobbyRepeatsEveryFiveSecondsWithoutAReload) {
    Start({"Ann"});
    // Set before the scene is loaded, so the very first poll already finds no connection.
    reachable[0] = false;
    {
        auto in = set->In(0);
        (*set)[0].root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
    }
    ASSERT_TRUE(set->RunUntil([&] { return Service(0) != nullptr; }, 30));
    // The time is known to within a step after the service appeared, which the 0.1 s tolerance
    // below allows for. EnterLobby would return too late to measure from.
    const double created = set->clock->Now();
    NetworkManager* service = Service(0);
    ASSERT_TRUE(set->RunUntil([&] { return Errors(0) && !Error(0).empty(); }, 6));
    EXPECT_NEAR(set->clock->Now() - created, 5.0, 0.1);
    EXPECT_EQ(Error(0), "No internet connection");
    // Without this the error would still be showing and the next wait would end at once instead of
    // timing the second poll.
    CloseError(0);
    ASSERT_TRUE(set->RunUntil([&] { return !Error(0).empty(); }, 6));
    EXPECT_NEAR(set->clock->Now() - created, 10.0, 0.1);
    EXPECT_EQ(Service(0), service);
    EXPECT_TRUE(InLobby(0));
    reachable[0] = true;
    CloseError(0);
    // Longer than one poll interval, so at least one poll has passed with the connection back.
    Wait(6);
    EXPECT_EQ(Error(0), "");
}

// ---- stale runners and the way back ----

TEST_F(SessionService, ARunnerThatIsNotTheCurrentOneIsNotHeard) {
    Start({"Ann", "Bob"});
    ASSERT_TRUE(EnterLobby(0));
    ASSERT_TRUE(EnterLobby(1));
    ASSERT_TRUE(Create(1, "Den"));
    NetworkManager* service = Service(0);
    int lists = 0;
    service->onSessionListUpdated.Add([&](const std::vector<engine::SessionInfo>&) { ++lists; });
    engine::NetworkRunner& other = set->MakeRunner(0);
    // Registers the service with a runner that it did not create, so every callback of that runner
    // reaches it and has to be told apart by its sender.
    other.AddCallbacks(service);
    engine::Task<engine::StartGameResult> join;
    {
        auto in = set->In(0);
        join = other.JoinSessionLobby();
    }
    ASSERT_TRUE(set->RunUntil([&] { return join.IsCompleted(); }, 5));
    ASSERT_TRUE(join.Result().ok);
    Wait(1);
    // The room was open before the counter was attached, so the current runner has no change to
    // report; a list counted here would come from the other runner's join.
    EXPECT_EQ(lists, 0);
    // The other runner made this game's newest connection, so the peer id is now its own. The cut
    // hits that one and leaves the service's current runner connected.
    set->net->Sever(peer[0]);
    ASSERT_TRUE(set->RunUntil([&] { return other.IsShutDown(); }, 5));
    Wait(1);
    EXPECT_EQ(Error(0), "");
    EXPECT_EQ(Service(0), service);
    EXPECT_TRUE(InLobby(0));
}

TEST_F(SessionService, ReturningToTheMenuLeavesTheSessionSoTheOthersSeeThePlayerGo) {
    Start({"Ann", "Bob"});
    ASSERT_TRUE(EnterLobby(0));
    ASSERT_TRUE(EnterLobby(1));
    int joined = 0, left = 0;
    With(1, [&](NetworkManager& s) {
        s.CreateRoomFast("Den", 5, 90, {}, {}, false);
        // Subscribed in the same call that starts the room, before any step, so the creator's own
        // join is counted as well. The wait for 2 below is therefore the creator and one guest.
        NetworkEventsProvider::Instance()->OnPlayerJoined.Add([&](engine::PlayerRef) { ++joined; });
        NetworkEventsProvider::Instance()->OnPlayerLeft.Add([&](engine::PlayerRef) { ++left; });
    });
    ASSERT_TRUE(set->RunUntil([&] { return InRoom(1); }, 30));
    ASSERT_TRUE(QuickPlay(0));
    ASSERT_TRUE(set->RunUntil([&] { return joined == 2; }, 5));
    const engine::Ref<engine::NetworkRunner> runner = Runner(0);
    {
        auto in = set->In(0);
        (*set)[0].root->SceneLoader()->LoadScene(Scenes::Menu);
    }
    // Only the scene change was asked for; the other game sees the player leave because the
    // service shuts its runner down on the way out.
    ASSERT_TRUE(set->RunUntil([&] { return left == 1; }, 5));
    EXPECT_FALSE(Service(0));
    EXPECT_EQ(Runner(1)->ActivePlayers().size(), 1u);
    EXPECT_FALSE(runner);
    ASSERT_TRUE(set->RunUntil([&] { return (*set)[0].world->ActiveSceneName() == "Menu" && Steady(0); }, 30));
}

}  // namespace
