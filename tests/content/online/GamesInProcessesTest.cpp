// Two whole games, each in its own process, on one machine over real UDP on 127.0.0.1, steered
// through their screens as two players would. No relay is started by hand: the first game's
// connector starts the relay inside that game, and the second game finds it at the same port.
// Each test run picks its own port, so parallel runs never meet.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/Loopback.h"

using testing_support::GameProcess;
using testing_support::GameProcessOptions;
using testing_support::Shown;

namespace {

constexpr const char* kRoomScene = "OnlineRoom";
constexpr const char* kLeaveButton = "RoomView/Leave";

// A player's step that must succeed; a failure ends the test with what the game said.
#define STEP(game, call)                                                                    \
    do {                                                                                    \
        const auto answer_ = (game).call;                                                   \
        ASSERT_TRUE(answer_.ok) << #call << ": " << answer_.text << "\n" << (game).Lines(); \
    } while (false)

GameProcessOptions Options(std::uint16_t port, std::uint32_t seed) {
    GameProcessOptions o;
    o.relayPort = port;
    o.seed = seed;
    return o;
}

// The menu's Online button takes the game to the online lobby.
void GoOnline(GameProcess& game) {
    STEP(game, WaitScene("Menu", 40));
    STEP(game, Press("Online"));
    STEP(game, WaitScene("OnlineLobby", 30));
}

// Opens the session list behind its advert; once the lobby has answered, the list is empty and no
// error shows. `ownRelay`: whether the game runs the relay it reached.
void OpenTheEmptyList(GameProcess& game, bool ownRelay) {
    STEP(game, Press("StartWindow/FindSession"));
    STEP(game, WaitHidden("Loader", 20));
    const Shown shown = game.Show();
    EXPECT_EQ(shown.embeddedRelay, ownRelay) << game.Lines();
    EXPECT_EQ(shown.error, "") << game.Lines();
    EXPECT_TRUE(shown.rows.empty()) << game.Lines();
}

// Creates a room for `players` named `room` through the create window and its advert, and waits
// in it.
void CreateRoomFor(GameProcess& game, const std::string& room, const std::string& players) {
    STEP(game, Press("StartWindow/CreateSession"));
    STEP(game, Select("CreateRoomWindow/MaxPlayers", players));
    STEP(game, Type("CreateRoomWindow/RoomName", room));
    STEP(game, Press("CreateRoomWindow/Create"));
    STEP(game, WaitScene(kRoomScene, 30));
}

void CreateRoomForTwo(GameProcess& game, const std::string& room) { CreateRoomFor(game, room, "2"); }

// Opens the session list behind its advert and joins `room` once it is listed with `count`.
void JoinListedRoom(GameProcess& game, const std::string& room, const std::string& count) {
    STEP(game, Press("StartWindow/FindSession"));
    STEP(game, WaitRow(room, count, 30));
    STEP(game, Join(room));
    STEP(game, WaitScene(kRoomScene, 30));
}

// Sets the nickname in the lobby's field and saves it with the save button that typing shows.
void SaveNickname(GameProcess& game, const std::string& nickname) {
    STEP(game, Type("StartWindow/Nickname", nickname));
    STEP(game, Press("StartWindow/SaveNickname"));
}

// Two games on one port of this run's own: both boot at once.
class GamesInProcesses : public ::testing::Test {
protected:
    const std::uint16_t port = testing_support::FreePort();
    const std::string room = "Den" + std::to_string(port);  // no other run lists this name
    GameProcess a{"game A", Options(port, 11)};
    GameProcess b{"game B", Options(port, 12)};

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
    STEP(b, WaitScene("Menu", 40));  // both boot at once; B waits in its menu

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
    STEP(a, WaitScene("Menu", 40));
    STEP(b, WaitScene("Menu", 40));
    STEP(a, Press("Online"));
    STEP(b, Press("Online"));
    STEP(a, WaitScene("OnlineLobby", 30));
    STEP(b, WaitScene("OnlineLobby", 30));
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
    STEP(a, Press(kLeaveButton));
    STEP(a, WaitScene("OnlineLobby", 30));
    STEP(a, Press("StartWindow/FindSession"));
    STEP(a, WaitRow(room, "1/2", 30));
    EXPECT_EQ(a.Show().room, "") << a.Lines();
    const Shown alone = b.Show();
    EXPECT_EQ(alone.scene, kRoomScene) << b.Lines();
    EXPECT_EQ(alone.room, room) << b.Lines();
    EXPECT_EQ(alone.error, "") << b.Lines();

    // B leaves too: the room is gone, and neither refreshed list holds it any more.
    STEP(b, Press(kLeaveButton));
    STEP(b, WaitScene("OnlineLobby", 30));
    STEP(b, Press("StartWindow/FindSession"));
    STEP(b, Press("SessionListWindow/Refresh"));
    STEP(b, WaitNoRow(room, 20));
    STEP(a, Press("SessionListWindow/Refresh"));
    STEP(a, WaitNoRow(room, 20));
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
    STEP(b, WaitScene("OnlineLobby", 30));
    EXPECT_EQ(b.Show().room, "") << b.Lines();

    // Once the player has closed the error, the list opens through a relay B now runs itself.
    STEP(b, Press("ErrorView/Close"));
    OpenTheEmptyList(b, true);
}

TEST_F(GamesInProcesses, QuickPlayPassesAPrivateRoomByAndMeetsInAPublicOne) {
    // A's room is private, as a created room is unless the player unticks it. B's quick play
    // finds no public room, so it opens one named after B.
    AHostsTheRoomAndBComesOnline();
    if (HasFatalFailure()) return;
    SaveNickname(b, "Bo");
    if (HasFatalFailure()) return;
    STEP(b, Press("StartWindow/QuickPlay"));
    STEP(b, WaitScene(kRoomScene, 30));
    const Shown opened = b.ShowWhen([](const Shown& s) { return !s.room.empty(); }, 10);
    EXPECT_EQ(opened.room.rfind("Public_NibbetDance_", 0), 0u) << opened.room;
    EXPECT_TRUE(opened.room.size() > 3 && opened.room.substr(opened.room.size() - 3) == "_Bo") << opened.room;

    // A leaves its room for quick play and lands in B's.
    STEP(a, Press(kLeaveButton));
    STEP(a, WaitScene("OnlineLobby", 30));
    STEP(a, Press("StartWindow/QuickPlay"));
    STEP(a, WaitScene(kRoomScene, 30));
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
    STEP(a, Press("StartWindow/Close"));
    STEP(a, WaitScene("Menu", 30));
    STEP(a, Press("RatePanel/Later"));  // every second visit asks for a rating
    EXPECT_TRUE(a.Show().embeddedRelay) << a.Lines();
    const Shown waiting = b.ShowWhen([](const Shown& s) { return !s.error.empty(); }, 6);
    EXPECT_EQ(waiting.room, room) << b.Lines();
    EXPECT_EQ(waiting.error, "") << b.Lines();

    // Back online, A finds B's room and joins it.
    STEP(a, Press("Online"));
    STEP(a, WaitScene("OnlineLobby", 30));
    JoinListedRoom(a, room, "1/2");
    if (HasFatalFailure()) return;
    EXPECT_EQ(a.ShowWhen([&](const Shown& s) { return s.room == room; }, 10).room, room) << a.Lines();
    EXPECT_EQ(b.Show().error, "") << b.Lines();
}

// Three games fill a room for three: the full room counts down by itself and its master client
// loads the match scene on every game.
TEST_F(GamesInProcesses, ThreeGamesFillARoomAndAllGoOnToTheMatchScene) {
    GameProcess c{"game C", Options(port, 13)};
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
    for (GameProcess* game : {&a, &b, &c}) STEP(*game, WaitScene("OnlineMatch", 20));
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

TEST_F(GamesInProcesses, ThreeGamesPlayAWholeMatchToOneSharedResultEachSavingItsOwnReward) {
    GameProcess c{"game C", Options(port, 13)};
    GoOnline(a);
    if (HasFatalFailure()) return;
    STEP(a, Press("StartWindow/CreateSession"));
    STEP(a, Select("CreateRoomWindow/MaxPlayers", "3"));
    STEP(a, Select("CreateRoomWindow/RoundTime", "60"));
    STEP(a, Type("CreateRoomWindow/RoomName", room));
    STEP(a, Press("CreateRoomWindow/Create"));
    STEP(a, WaitScene(kRoomScene, 30));
    GoOnline(b);
    if (HasFatalFailure()) return;
    JoinListedRoom(b, room, "1/3");
    if (HasFatalFailure()) return;
    GoOnline(c);
    if (HasFatalFailure()) return;
    std::vector<SavedMoney> before;
    for (GameProcess* game : {&a, &b, &c}) before.push_back(MoneyOf(*game));
    JoinListedRoom(c, room, "2/3");
    if (HasFatalFailure()) return;
    for (GameProcess* game : {&a, &b, &c}) STEP(*game, WaitScene("OnlineMatch", 20));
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
    for (GameProcess* game : {&a, &b, &c}) STEP(*game, WaitScene("OnlineLobby", 30));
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
    GameProcessOptions russian = Options(port, 13);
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

    STEP(a, Press("EmotionHud/Open"));
    STEP(a, Press("EmotionButton/Button"));  // the first of the room's emotes: Hello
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
