// Two whole games, each in its own process, on one machine over real UDP on 127.0.0.1, steered
// through their screens as two players would. No relay is started by hand: the first game's
// connector starts the relay inside that game, and the second game finds it at the same port.
// Each test run picks its own port, so parallel runs never meet.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/Loopback.h"

using testing_support::GameProcess;
using testing_support::RelayGameOptions;
using testing_support::Shown;

namespace {

constexpr const char* kRoomScene = "OnlineRoom";
constexpr const char* kLeaveButton = "RoomView/Leave";

// The menu's Online button takes the game to the online lobby.
void GoOnline(GameProcess& game) {
    GAME_STEP(game, WaitScene("Menu", 40));
    GAME_STEP(game, Press("Online"));
    GAME_STEP(game, WaitScene("OnlineLobby", 30));
}

// Opens the session list behind its advert; once the lobby has answered, the list is empty and no
// error shows. `ownRelay`: whether the game runs the relay it reached.
void OpenTheEmptyList(GameProcess& game, bool ownRelay) {
    GAME_STEP(game, Press("StartWindow/FindSession"));
    GAME_STEP(game, WaitHidden("Loader", 20));
    const Shown shown = game.Show();
    EXPECT_EQ(shown.embeddedRelay, ownRelay) << game.Lines();
    EXPECT_EQ(shown.error, "") << game.Lines();
    EXPECT_TRUE(shown.rows.empty()) << game.Lines();
}

// Creates a room for `players` named `room` through the create window and its advert, and waits
// in it.
void CreateRoomFor(GameProcess& game, const std::string& room, const std::string& players) {
    GAME_STEP(game, Press("StartWindow/CreateSession"));
    GAME_STEP(game, Select("CreateRoomWindow/MaxPlayers", players));
    GAME_STEP(game, Type("CreateRoomWindow/RoomName", room));
    GAME_STEP(game, Press("CreateRoomWindow/Create"));
    GAME_STEP(game, WaitScene(kRoomScene, 30));
}

void CreateRoomForTwo(GameProcess& game, const std::string& room) { CreateRoomFor(game, room, "2"); }

// Opens the session list behind its advert and joins `room` once it is listed with `count`.
void JoinListedRoom(GameProcess& game, const std::string& room, const std::string& count) {
    GAME_STEP(game, Press("StartWindow/FindSession"));
    GAME_STEP(game, WaitRow(room, count, 30));
    GAME_STEP(game, Join(room));
    GAME_STEP(game, WaitScene(kRoomScene, 30));
}

// Sets the nickname in the lobby's field and saves it with the save button that typing shows.
void SaveNickname(GameProcess& game, const std::string& nickname) {
    GAME_STEP(game, Type("StartWindow/Nickname", nickname));
    GAME_STEP(game, Press("StartWindow/SaveNickname"));
}

// Two games on one port of this run's own: both boot at once.
class GamesInProcesses : public ::testing::Test {
protected:
    const std::uint16_t port = testing_support::FreePort();
    const std::string room = "Den" + std::to_string(port);  // no other run lists this name
    GameProcess a{"game A", RelayGameOptions(port, 11)};
    GameProcess b{"game B", RelayGameOptions(port, 12)};

    // A goes online, names itself when a nickname is given, and creates its room for two behind
    // the creation's rewarded advert; then B goes online.
    void AHostsTheRoomAndBComesOnline(const std::string& nickname = {}) {
        GoOnline(a);
        if (HasFatalFailure()) return;
        if (!nickname.empty()) SaveNickname(a, nickname);
        if (HasFatalFailure()) return;
        CreateRoomForTwo(a, room);
        if (HasFatalFailure()) return;
        GoOnline(b);
    }
};

TEST_F(GamesInProcesses, TheFirstGameOnlineStartsTheRelayAndTheSecondFindsIt) {
    GAME_STEP(b, WaitScene("Menu", 40));  // both boot at once; B waits in its menu

    // A, alone, asks for the internet as the lobby does: nothing answers at the port, so it starts
    // its own relay there and never tells the player the internet is missing.
    GoOnline(a);
    if (HasFatalFailure()) return;
    const Shown first = a.ShowWhen([](const Shown& s) { return s.embeddedRelay; }, 20);
    ASSERT_TRUE(first.embeddedRelay) << a.Lines();
    EXPECT_EQ(first.error, "") << a.Lines();

    // B opens the session list through A's relay and starts none of its own.
    GoOnline(b);
    if (HasFatalFailure()) return;
    OpenTheEmptyList(b, false);
    EXPECT_EQ(a.Show().error, "") << a.Lines();
}

TEST_F(GamesInProcesses, TwoGamesGoingOnlineAtOnceShareOneRelayAndNeitherMissesTheInternet) {
    GAME_STEP(a, WaitScene("Menu", 40));
    GAME_STEP(b, WaitScene("Menu", 40));
    GAME_STEP(a, Press("Online"));
    GAME_STEP(b, Press("Online"));
    GAME_STEP(a, WaitScene("OnlineLobby", 30));
    GAME_STEP(b, WaitScene("OnlineLobby", 30));
    // Both ask at about the same moment; one starts the relay, the other finds it.
    const Shown first = a.ShowWhen([](const Shown& s) { return s.embeddedRelay; }, 15);
    const Shown second =
        b.ShowWhen([](const Shown& s) { return s.embeddedRelay; }, first.embeddedRelay ? 0 : 15);
    EXPECT_NE(first.embeddedRelay, second.embeddedRelay) << a.Lines() << b.Lines();
    // Through the lobby's next two checks, neither tells its player the internet is missing, and
    // then they meet in a room.
    for (GameProcess* game : {&a, &b})
        EXPECT_EQ(game->ShowWhen([](const Shown& s) { return !s.error.empty(); }, 6).error, "")
            << game->Lines();
    CreateRoomForTwo(a, room);
    if (HasFatalFailure()) return;
    JoinListedRoom(b, room, "1/2");
}

TEST_F(GamesInProcesses, OneCreatesARoomTheOtherFindsItListedAndJoinsItAndLeftRoomsLeaveTheList) {
    AHostsTheRoomAndBComesOnline("Alba");
    if (HasFatalFailure()) return;
    EXPECT_NE(a.SavedProgress().find(R"("playerNickName":"Alba")"), std::string::npos) << a.SavedProgress();
    const Shown shownA = a.ShowWhen([&](const Shown& s) { return s.room == room; }, 10);
    EXPECT_EQ(shownA.room, room) << a.Lines();
    EXPECT_TRUE(shownA.embeddedRelay) << a.Lines();  // nothing answered at the port before A
    EXPECT_EQ(shownA.error, "") << a.Lines();

    // B opens the session list behind its advert, finds A's room with one of two players in it,
    // and joins.
    JoinListedRoom(b, room, "1/2");
    if (HasFatalFailure()) return;
    const Shown shownB = b.ShowWhen([&](const Shown& s) { return s.room == room; }, 10);
    EXPECT_EQ(shownB.room, room) << b.Lines();
    EXPECT_FALSE(shownB.embeddedRelay) << b.Lines();  // it found A's
    EXPECT_EQ(shownB.error, "") << b.Lines();

    // A leaves: B stays in the room, now its master, with nothing to complain of; A is back in the
    // lobby without the room view, and its list shows the room with B alone in it, no longer full.
    GAME_STEP(a, Press(kLeaveButton));
    GAME_STEP(a, WaitScene("OnlineLobby", 30));
    GAME_STEP(a, Press("StartWindow/FindSession"));
    GAME_STEP(a, WaitRow(room, "1/2", 30));
    EXPECT_EQ(a.Show().room, "") << a.Lines();
    const Shown alone = b.Show();
    EXPECT_EQ(alone.scene, kRoomScene) << b.Lines();
    EXPECT_EQ(alone.room, room) << b.Lines();
    EXPECT_EQ(alone.error, "") << b.Lines();

    // B leaves too: the room is gone, and neither refreshed list holds it any more.
    GAME_STEP(b, Press(kLeaveButton));
    GAME_STEP(b, WaitScene("OnlineLobby", 30));
    GAME_STEP(b, Press("StartWindow/FindSession"));
    GAME_STEP(b, Press("SessionListWindow/Refresh"));
    GAME_STEP(b, WaitNoRow(room, 20));
    GAME_STEP(a, Press("SessionListWindow/Refresh"));
    GAME_STEP(a, WaitNoRow(room, 20));
    for (GameProcess* game : {&a, &b}) EXPECT_EQ(game->Show().error, "") << game->Lines();
}

TEST_F(GamesInProcesses, WhenTheHostingGameIsGoneTheOtherIsToldAndHostsItsOwnRelay) {
    AHostsTheRoomAndBComesOnline();
    if (HasFatalFailure()) return;
    JoinListedRoom(b, room, "1/2");
    if (HasFatalFailure()) return;

    // A's game, and the relay inside it, vanish without a goodbye. B hears of it after the
    // connection's time-out: it says so, hides the room and is back in the lobby.
    a.Child().Kill();
    const Shown told = b.ShowWhen([](const Shown& s) { return !s.error.empty(); }, 30);
    EXPECT_EQ(told.error.rfind("Disconnected from server", 0), 0u) << told.error << "\n" << b.Lines();
    GAME_STEP(b, WaitScene("OnlineLobby", 30));
    EXPECT_EQ(b.Show().room, "") << b.Lines();

    // Once the player has closed the error, the list opens through a relay B now runs itself.
    GAME_STEP(b, Press("ErrorView/Close"));
    OpenTheEmptyList(b, true);
}

TEST_F(GamesInProcesses, QuickPlayPassesAPrivateRoomByAndMeetsInAPublicOne) {
    // A's room is private, as a created room is unless the player unticks it. B's quick play
    // finds no public room, so it opens one named after B.
    AHostsTheRoomAndBComesOnline();
    if (HasFatalFailure()) return;
    SaveNickname(b, "Bo");
    if (HasFatalFailure()) return;
    GAME_STEP(b, Press("StartWindow/QuickPlay"));
    GAME_STEP(b, WaitScene(kRoomScene, 30));
    const Shown opened = b.ShowWhen([](const Shown& s) { return !s.room.empty(); }, 10);
    EXPECT_EQ(opened.room.rfind("Public_NibbetDance_", 0), 0u) << opened.room;
    EXPECT_TRUE(opened.room.size() > 3 && opened.room.substr(opened.room.size() - 3) == "_Bo") << opened.room;

    // A leaves its room for quick play and lands in B's.
    GAME_STEP(a, Press(kLeaveButton));
    GAME_STEP(a, WaitScene("OnlineLobby", 30));
    GAME_STEP(a, Press("StartWindow/QuickPlay"));
    GAME_STEP(a, WaitScene(kRoomScene, 30));
    const Shown met = a.ShowWhen([](const Shown& s) { return !s.room.empty(); }, 10);
    EXPECT_EQ(met.room, opened.room) << a.Lines() << b.Lines();
    for (GameProcess* game : {&a, &b}) EXPECT_EQ(game->Show().error, "") << game->Lines();
}

TEST_F(GamesInProcesses, TheRelaysHostGoesBackToTheMenuAndReturnsWhileTheOthersRoomGoesOn) {
    // A goes online first, so the relay runs in A's game; B creates its room there.
    GoOnline(a);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(a.ShowWhen([](const Shown& s) { return s.embeddedRelay; }, 20).embeddedRelay) << a.Lines();
    GoOnline(b);
    if (HasFatalFailure()) return;
    CreateRoomForTwo(b, room);
    if (HasFatalFailure()) return;

    // A leaves online play for its menu: the online layer goes, the relay stays with the game.
    GAME_STEP(a, Press("StartWindow/Close"));
    GAME_STEP(a, WaitScene("Menu", 30));
    GAME_STEP(a, Press("RatePanel/Later"));  // every second visit asks for a rating
    EXPECT_TRUE(a.Show().embeddedRelay) << a.Lines();
    const Shown waiting = b.ShowWhen([](const Shown& s) { return !s.error.empty(); }, 6);
    EXPECT_EQ(waiting.room, room) << b.Lines();
    EXPECT_EQ(waiting.error, "") << b.Lines();

    // Back online, A finds B's room and joins it.
    GAME_STEP(a, Press("Online"));
    GAME_STEP(a, WaitScene("OnlineLobby", 30));
    JoinListedRoom(a, room, "1/2");
    if (HasFatalFailure()) return;
    EXPECT_EQ(a.ShowWhen([&](const Shown& s) { return s.room == room; }, 10).room, room) << a.Lines();
    EXPECT_EQ(b.Show().error, "") << b.Lines();
}

// Three games fill a room for three: the full room counts down by itself and its master client
// loads the match scene on every game.
TEST_F(GamesInProcesses, ThreeGamesFillARoomAndAllGoOnToTheMatchScene) {
    GameProcess c{"game C", RelayGameOptions(port, 13)};
    GoOnline(a);
    if (HasFatalFailure()) return;
    CreateRoomFor(a, room, "3");
    if (HasFatalFailure()) return;
    GoOnline(b);
    if (HasFatalFailure()) return;
    JoinListedRoom(b, room, "1/3");
    if (HasFatalFailure()) return;
    GoOnline(c);
    if (HasFatalFailure()) return;
    JoinListedRoom(c, room, "2/3");
    if (HasFatalFailure()) return;
    for (GameProcess* game : {&a, &b, &c}) GAME_STEP(*game, WaitScene("OnlineMatch", 20));
}

}  // namespace

namespace {

struct SavedMoney {
    int soft = -1, hard = -1;
};

SavedMoney MoneyOf(const GameProcess& game) {
    const auto json = nlohmann::json::parse(game.SavedProgress(), nullptr, false);
    if (json.is_discarded() || !json.contains("globalProgress")) return {};
    const auto& g = json["globalProgress"];
    return {g.value("softCurrency", -1), g.value("hardCurrency", -1)};
}

// B and C go online and join A's room for three from the lobby's list; the full room goes on to
// the match on all three. `before`: each one's saved money before the match (a, b, c).
void JoinTheMatch(GameProcess& a, GameProcess& b, GameProcess& c, const std::string& room,
                  std::vector<SavedMoney>& before) {
    GoOnline(b);
    if (::testing::Test::HasFatalFailure()) return;
    JoinListedRoom(b, room, "1/3");
    if (::testing::Test::HasFatalFailure()) return;
    GoOnline(c);
    if (::testing::Test::HasFatalFailure()) return;
    for (GameProcess* game : {&a, &b, &c}) before.push_back(MoneyOf(*game));
    JoinListedRoom(c, room, "2/3");
    if (::testing::Test::HasFatalFailure()) return;
    for (GameProcess* game : {&a, &b, &c}) GAME_STEP(*game, WaitScene("OnlineMatch", 30));
}

TEST_F(GamesInProcesses, ThreeGamesPlayAWholeMatchToOneSharedResultEachSavingItsOwnReward) {
    GameProcess c{"game C", RelayGameOptions(port, 13)};
    GoOnline(a);
    if (HasFatalFailure()) return;
    GAME_STEP(a, Press("StartWindow/CreateSession"));
    GAME_STEP(a, Select("CreateRoomWindow/MaxPlayers", "3"));
    GAME_STEP(a, Select("CreateRoomWindow/RoundTime", "60"));
    GAME_STEP(a, Type("CreateRoomWindow/RoomName", room));
    GAME_STEP(a, Press("CreateRoomWindow/Create"));
    GAME_STEP(a, WaitScene(kRoomScene, 30));
    std::vector<SavedMoney> before;
    JoinTheMatch(a, b, c, room, before);
    if (HasFatalFailure()) return;
    // The round runs out (nobody moves): every game's result screen offers its way back, the
    // delayed "No Thanks" that takes the plain reward.
    for (GameProcess* game : {&a, &b, &c}) {
        bool pressed = false;
        std::string why;
        for (int attempt = 0; attempt < 6 && !pressed; ++attempt) {
            const auto answer = game->Press("GameOverPanel/No Thanks");
            pressed = answer.ok;
            why = answer.text;
        }
        ASSERT_TRUE(pressed) << why << "\n" << game->Lines();
    }
    for (GameProcess* game : {&a, &b, &c}) GAME_STEP(*game, WaitScene("OnlineLobby", 30));
    int winners = 0;
    const GameProcess* games[] = {&a, &b, &c};
    for (std::size_t i = 0; i < 3; ++i) {
        const SavedMoney after = MoneyOf(*games[i]);
        // The plain reward of a result with nothing counted; the flask bonus only for the monster,
        // who wins by time.
        EXPECT_EQ(after.soft, before[i].soft + 10) << games[i]->Lines();
        if (after.hard == before[i].hard + 3)
            ++winners;
        else
            EXPECT_EQ(after.hard, before[i].hard) << games[i]->Lines();
    }
    EXPECT_EQ(winners, 1) << "not one shared result";
}

// ---- emotes ----

// A's player picks an emote in the room with the mouse; B, in Russian, shows the bubble over A's
// slot and A's feed line in its own language, through the relay between two processes.
TEST_F(GamesInProcesses, AnEmoteInTheRoomReachesTheOtherGameInItsOwnLanguage) {
    testing_support::GameProcessOptions russian = RelayGameOptions(port, 13);
    russian.progress =
        R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1},)"
        R"("settings":{"language":1},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";
    GameProcess c{"game C", russian};
    GoOnline(a);
    if (HasFatalFailure()) return;
    SaveNickname(a, "Ann");
    if (HasFatalFailure()) return;
    CreateRoomFor(a, room, "3");  // a room that is not full stays: no countdown hides the panel
    if (HasFatalFailure()) return;
    GoOnline(c);
    if (HasFatalFailure()) return;
    JoinListedRoom(c, room, "1/3");
    if (HasFatalFailure()) return;

    GAME_STEP(a, Press("EmotionHud/Open"));
    GAME_STEP(a, Press("EmotionButton/Button"));  // the first of the room's emotes: Hello
    const auto line = c.WaitFeed(1);
    ASSERT_TRUE(line.ok) << line.text << "\n" << c.Lines();
    ASSERT_GE(line.text.size(), 9u);
    EXPECT_EQ(line.text.substr(8), " Ann: Привет!") << c.Lines();
    const auto bubble = c.WaitBubble();
    ASSERT_TRUE(bubble.ok) << bubble.text << "\n" << c.Lines();
    EXPECT_EQ(bubble.text, "Привет") << c.Lines();
    // The sender's own feed and bubble, in English.
    const auto own = a.WaitFeed(1);
    ASSERT_TRUE(own.ok) << own.text << "\n" << a.Lines();
    EXPECT_EQ(own.text.substr(8), " Ann: Hello!") << a.Lines();
}

}  // namespace

#ifdef NIBBET_RELAY_EXE
namespace {

using testing_support::MatchShown;
using testing_support::Process;

// The relay executable on 127.0.0.1, at the free port it picks and names in its first line; its
// log comes through the report pipe. A peer silent for 3 s is dropped (a SIGKILLed game).
struct RelayProcess {
    Process process;
    std::uint16_t port = 0;

    RelayProcess() {
        process = testing_support::Fork([](int, int out) {
            dup2(out, STDERR_FILENO);
            execl(NIBBET_RELAY_EXE, "nibbet-relay", "--port", "0", "--timeout-ms", "3000",
                  static_cast<char*>(nullptr));
            _exit(127);
        });
        const auto line = process.WaitForLine(
            [](const std::string& l) { return l.find("listening on 127.0.0.1:") != std::string::npos; }, 20);
        if (line) port = static_cast<std::uint16_t>(std::atoi(line->c_str() + line->find("0.1:") + 4));
    }
};

// A round short enough for the test, long enough for a hider to walk to a key after the kill.
constexpr int kRoundSeconds = 40;

std::vector<std::string> Without(std::vector<std::string> avatars, int owner) {
    std::erase_if(avatars, [&](const std::string& a) {
        return a.find(":" + std::to_string(owner) + ":") != std::string::npos;
    });
    return avatars;
}

// Three games through the relay executable. The master client's game (a hider's) is SIGKILLed
// mid-round; the other two play on with the one monster, count a key taken after the kill once
// on both, see one end together and each save its reward in its own folder.
TEST(MatchThroughTheRelay, KillingTheMasterClientsGameLeavesTheOthersMatchWhole) {
    RelayProcess relay;
    ASSERT_NE(relay.port, 0) << relay.process.Lines();
    const std::string room = "Kill" + std::to_string(relay.port);
    // Game A's seed draws a monster that is not A (the master client).
    GameProcess a{"game A", RelayGameOptions(relay.port, 24)};
    GameProcess b{"game B", RelayGameOptions(relay.port, 22)};
    GameProcess c{"game C", RelayGameOptions(relay.port, 23)};
    GameProcess* games[] = {&a, &b, &c};

    GoOnline(a);
    if (HasFatalFailure()) return;
    GAME_STEP(a, CreateRoom(room, 3, kRoundSeconds));
    GAME_STEP(a, WaitScene(kRoomScene, 30));
    std::vector<SavedMoney> before;
    JoinTheMatch(a, b, c, room, before);
    if (HasFatalFailure()) return;
    for (GameProcess* game : games)
        EXPECT_FALSE(game->Show().embeddedRelay) << "it runs its own relay\n" << game->Lines();

    // The round runs: the monster drawn, every avatar on every game.
    std::vector<MatchShown> started;
    for (GameProcess* game : games) {
        started.push_back(game->MatchWhen(
            [](const MatchShown& m) {
                return m.monster > 0 && m.avatars.size() == 3 && m.keyGoal > 0 && m.phase == 2;
            },
            30));
        ASSERT_EQ(started.back().avatars.size(), 3u) << game->Lines();
    }
    const int master = started[0].me;
    const int monster = started[0].monster;
    ASSERT_EQ(started[0].master, master) << "A made the room, so A is the master client";
    ASSERT_NE(monster, master) << "the seed drew the master client as the monster; choose another";
    for (const MatchShown& m : started) {
        EXPECT_EQ(m.monster, monster);
        EXPECT_EQ(m.avatars, started[0].avatars);
        EXPECT_EQ(m.hiders, 2);
        EXPECT_EQ(m.keys, 0);
    }
    GameProcess& monsterGame = started[1].me == monster ? b : c;
    GameProcess& hiderGame = started[1].me == monster ? c : b;

    // Mid-round (a few seconds in, so that a round begun again would show) the master client's game
    // is gone without a word.
    const MatchShown beforeKill =
        a.MatchWhen([](const MatchShown& m) { return m.phase == 2 && m.time < kRoundSeconds - 3; }, 10);
    ASSERT_LT(beforeKill.time, kRoundSeconds - 3) << a.Lines();
    a.Child().Kill();
    const std::vector<std::string> survivors = Without(started[0].avatars, master);
    ASSERT_EQ(survivors.size(), 2u);
    std::vector<MatchShown> after;
    for (GameProcess* game : {&monsterGame, &hiderGame}) {
        after.push_back(game->MatchWhen(
            // The leave reaches the hider count a little after the avatars and the master client.
            [&](const MatchShown& m) {
                return m.master > 0 && m.master != master && m.avatars.size() == 2 && m.hiders == 1;
            },
            20));
        const MatchShown& m = after.back();
        EXPECT_NE(m.master, master) << game->Lines();
        EXPECT_EQ(m.monster, monster) << game->Lines();    // nobody drawn again
        EXPECT_EQ(m.avatars, survivors) << game->Lines();  // nor spawned again
        EXPECT_EQ(m.result, "") << game->Lines();          // the round goes on
        EXPECT_EQ(m.hiders, 1) << game->Lines();           // the leaver counted out once
        EXPECT_EQ(m.keyObjects, started[0].keyObjects) << game->Lines();
        EXPECT_EQ(m.phase, 2) << game->Lines();
        // The survivors' clocks stand still while the master client is missing, and lag it by a tick.
        EXPECT_LT(m.time, beforeKill.time + 1.0f) << "the round began again\n" << game->Lines();
    }
    if (HasFailure()) return;
    EXPECT_EQ(after[0].master, after[1].master);
    EXPECT_EQ(after[0].hiders, after[1].hiders);
    EXPECT_EQ(after[0].hiderGoal, after[1].hiderGoal);

    // The hider walks onto a key: it counts once, on both.
    const auto took = hiderGame.TakeKey(kRoundSeconds);
    ASSERT_TRUE(took.ok) << took.text << "\n" << hiderGame.Lines();
    std::vector<MatchShown> counted;
    for (GameProcess* game : {&monsterGame, &hiderGame}) {
        counted.push_back(
            game->MatchWhen([](const MatchShown& m) { return m.keys >= 1 && m.keysTaken >= 1; }, 10));
        const MatchShown& m = counted.back();
        EXPECT_EQ(m.keys, 1) << game->Lines();
        EXPECT_EQ(m.keysTaken, 1) << game->Lines();
        EXPECT_EQ(m.hudKeys, counted[0].hudKeys) << game->Lines();
        EXPECT_EQ(m.hudHiders, counted[0].hudHiders) << game->Lines();
    }
    EXPECT_EQ(counted[0].myKeys, 0);  // the monster's game
    EXPECT_EQ(counted[1].myKeys, 1);

    // The time runs out: one end, the monster's by time, on both; nobody drawn or spawned since.
    std::vector<MatchShown> ended;
    for (GameProcess* game : {&monsterGame, &hiderGame}) {
        ended.push_back(
            game->MatchWhen([](const MatchShown& m) { return !m.result.empty(); }, kRoundSeconds + 20));
        EXPECT_EQ(ended.back().monster, monster) << game->Lines();
        EXPECT_EQ(ended.back().avatars, survivors) << game->Lines();
        EXPECT_EQ(ended.back().keys, 1) << game->Lines();
    }
    EXPECT_EQ(ended[0].result, "victory") << monsterGame.Lines();
    EXPECT_EQ(ended[1].result, "defeat") << hiderGame.Lines();

    // Each takes the plain reward and is back in the lobby with it saved in its own folder.
    for (GameProcess* game : {&monsterGame, &hiderGame}) {
        GAME_STEP(*game, Press("GameOverPanel/No Thanks"));
        GAME_STEP(*game, WaitScene("OnlineLobby", 30));
    }
    const std::size_t monsterIndex = &monsterGame == &b ? 1 : 2, hiderIndex = 3 - monsterIndex;
    const SavedMoney monsterMoney = MoneyOf(monsterGame), hiderMoney = MoneyOf(hiderGame);
    EXPECT_EQ(monsterMoney.soft, before[monsterIndex].soft + 10);   // nobody caught
    EXPECT_EQ(monsterMoney.hard, before[monsterIndex].hard + 3);    // the victory's flasks
    EXPECT_EQ(hiderMoney.soft, before[hiderIndex].soft + 10 + 15);  // and its one key
    EXPECT_EQ(hiderMoney.hard, before[hiderIndex].hard);
}

}  // namespace
#endif
