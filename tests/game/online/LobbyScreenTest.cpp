// The lobby screen: the session-list diff and the rows' buttons, the nickname at start-up and when
// saved, the adverts in front of the list and the creation, the creation window's dropdowns, and
// the button blocking around connection attempts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Fakes.h"
#include "game/appearance/VisualData.h"
#include "game/online/ErrorView.h"
#include "game/online/LobbyScreenFixture.h"

namespace lobby_test {
namespace {

using engine::RewardedOutcome;

// Drives one lobby screen, built by the fixture's Start(), the way the game does: session lists
// are handed to it, buttons are pressed, and events are raised on the service and the error view.
// Step() runs a frame, which matters because row removal and a row's first-frame work happen there
// and not inside the call. Nickname tests compare three places: Saved() is the progress in memory,
// Stored() is what the last save wrote, and LocalData::nickname is the shared live value. Scripted
// advert outcomes decide whether a press goes further, and IsBlocked() tells whether an attempt
// holds the screen.
class LobbyScreen : public LobbyScreenFixture {};

TEST_F(LobbyScreen, TheListKeepsOneRowPerListedSessionThatWasOpenWhenFirstListed) {
    Start();
    struct Update {
        const char* what;
        std::vector<engine::SessionInfo> list;
        std::vector<std::string> rows;  // in sibling order
    };
    // The updates run in sequence on one screen, so each is compared with the rows the earlier
    // ones left. The list C, A gives rows A, C because existing rows keep their places, and D then
    // lands after them. Reordering the entries changes the expected rows.
    const Update updates[] = {
        {"a closed one first listed gets no row",
         {Session("A"), Session("B", 1, 5, false), Session("C")},
         {"A", "C"}},
        {"an unchanged set keeps its rows and their order", {Session("C", 2), Session("A", 3)}, {"A", "C"}},
        {"one closing while listed keeps its row; a new one goes last",
         {Session("A", 3, 5, false), Session("C", 2), Session("D")},
         {"A", "C", "D"}},
        {"the one no longer listed goes", {Session("C"), Session("D")}, {"C", "D"}},
        {"an empty list empties the screen", {}, {}},
    };
    for (const Update& u : updates) {
        view->SessionListUpdated(u.list);
        // Checked before and after the frame: a dropped row must be out of RowNames() and Rows()
        // at once, although its entity lasts until the frame ends.
        EXPECT_EQ(RowNames(), u.rows) << u.what;
        EXPECT_EQ(view->Rows().size(), u.rows.size()) << u.what;
        Step();  // removed rows go at the end of the frame
        EXPECT_EQ(RowNames(), u.rows) << u.what;
    }
}

TEST_F(LobbyScreen, ARowShowsItsSessionAndDisablesJoinForAClosedOrFullOne) {
    Start();
    view->sessionListWindow->SetActive(true);  // the rows' first frame runs while it shows
    struct Case {
        const char* what;
        engine::SessionInfo info;
        const char* count;
        bool lockShown;
        bool joinable;  // after Setup by a later list
    };
    // A row is joinable when its session is open and has a free place: 2/5 open is, 4/4 open is
    // not, and 1/5 closed is not. The lock follows the open flag alone, so a full but open session
    // shows none.
    const Case cases[] = {
        {"open", Session("open", 2, 5, true, "us"), "2/5", false, true},
        {"full", Session("full", 4, 4, true, "us"), "4/4", false, false},
        {"closed while listed", Session("closed", 1, 5, false, "us"), "1/5", true, false},
        {"closed and full", Session("closedFull", 3, 3, false, "us"), "3/3", true, false},
    };
    std::vector<engine::SessionInfo> first;  // listed open first, so every one gets its row
    std::vector<engine::SessionInfo> second;
    for (const Case& c : cases) {
        // A session that is closed when first listed gets no row, so the first list carries an
        // open copy and the second brings the real state to the row already there.
        engine::SessionInfo open = c.info;
        open.isOpen = true;
        first.push_back(open);
        second.push_back(c.info);
    }
    view->SessionListUpdated(first);
    Step();  // the rows' first frame: every join button usable, as the template leaves it
    for (const Case& c : cases) EXPECT_TRUE(Row(c.info.name)->joinButton->IsInteractable()) << c.what;

    view->SessionListUpdated(second);
    for (const Case& c : cases) {
        SessionInfoView* row = Row(c.info.name);
        ASSERT_TRUE(row) << c.what;
        EXPECT_EQ(row->sessionName->Text(), c.info.name) << c.what;
        EXPECT_EQ(row->playerCountText->Text(), c.count) << c.what;
        EXPECT_EQ(row->regionText->Text(), "us") << c.what;
        EXPECT_EQ(row->isLock->ActiveSelf(), c.lockShown) << c.what;
        EXPECT_EQ(row->joinButton->IsInteractable(), c.joinable) << c.what;
    }

    // Closing any error gives every row its join button back; a press on a full or closed one
    // then fails through the service's failure path.
    ErrorView::onCloseError->Raise();
    for (const Case& c : cases) EXPECT_TRUE(Row(c.info.name)->joinButton->IsInteractable()) << c.what;
}

TEST_F(LobbyScreen, ARowMadeInAFrameHasItsJoinButtonBackAtItsFirstFrame) {
    Start();
    view->sessionListWindow->SetActive(true);  // the rows' first frame runs while it shows
    // Setup sees 5/5 and disables the button, then the row's first frame enables it again, and the
    // next list disables it once more. Tests that check the button after an update therefore step
    // one frame first.
    view->SessionListUpdated({Session("full", 5, 5)});
    EXPECT_FALSE(Row("full")->joinButton->IsInteractable());
    Step();
    EXPECT_TRUE(Row("full")->joinButton->IsInteractable());
    view->SessionListUpdated({Session("full", 5, 5)});
    EXPECT_FALSE(Row("full")->joinButton->IsInteractable());
}

TEST_F(LobbyScreen, RefreshingWhileTheListIsOpenKeepsTheRows) {
    // Outcomes are used up in order, one per advert asked for; this single Completed lets the list
    // open.
    ads->rewardedScript = {RewardedOutcome::Completed};
    Start();
    view->ShowFindSessionAd();
    view->SessionListUpdated({Session("A"), Session("B")});
    // Opening the list blocks the screen and its refresh button, so the block has to be lifted
    // before the press can do anything.
    view->ReadyToWork();
    Press(view->refreshButton.Get());
    Step();
    // A refresh clears nothing by itself. The rows wait for the next list, and the usual diff then
    // removes A.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"A", "B"}));
    view->SessionListUpdated({Session("B")});
    Step();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"B"}));
}

TEST_F(LobbyScreen, AFirstVisitMakesANicknameAndShowsTheSaveButtonOnlyWhenThePlayerTypes) {
    Start();
    const std::string nick = Saved().globalProgress.playerNickName;
    ASSERT_EQ(nick.rfind("Player#", 0), 0u) << nick;
    // "Player#" is seven characters long, so the rest from index 7 must be the number.
    const std::string digits = nick.substr(7);
    ASSERT_FALSE(digits.empty());
    const int number = std::stoi(digits);
    // Going through int and back rules out leading zeros and trailing text: "007" would come back
    // as "7".
    EXPECT_EQ(std::to_string(number), digits);
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 998);
    EXPECT_EQ(*LocalData::nickname, nick);
    EXPECT_EQ(view->playerNameInput->Text(), nick);
    EXPECT_EQ(Stored().globalProgress.playerNickName, "") << "kept in memory until the next save";
    EXPECT_FALSE(view->saveNickNameButton->GetEntity().ActiveSelf());

    view->playerNameInput->SetText("Zed");
    EXPECT_TRUE(view->saveNickNameButton->GetEntity().ActiveSelf());
    view->playerNameInput->SetText("");
    EXPECT_TRUE(view->saveNickNameButton->GetEntity().ActiveSelf()) << "clearing leaves it as it was";
    Press(view->saveNickNameButton.Get());
    EXPECT_FALSE(view->saveNickNameButton->GetEntity().ActiveSelf());
    EXPECT_EQ(saves, 0) << "an empty name saves nothing";
    EXPECT_EQ(Saved().globalProgress.playerNickName, nick);
}

TEST_F(LobbyScreen, ASavedNicknameIsCleanedWhenLoaded) {
    struct Case {
        const char* what;
        std::string saved;
        std::string shown;  // "" for a fresh "Player#" name
    };
    // Control characters and bytes that are not valid UTF-8 are dropped, spaces stay, and the 26
    // letters are cut to the first 16. A name with nothing left after that is replaced by a fresh
    // one. The broken-bytes literal is split in two because a "b" right after \xfe would be read
    // as another hex digit.
    const Case cases[] = {
        {"plain", "Nibbet", "Nibbet"},
        {"white space as typed", "  Nib bet ", "  Nib bet "},
        {"control characters", "Ni\nb\tbet\x1b", "Nibbet"},
        {"over-long", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"only control characters", "\n\r\t", ""},
        {"broken bytes",
         "Ni\xff\xfe"
         "b",
         "Nib"},
    };
    for (const Case& c : cases) {
        // The name goes into the progress before Start, since the screen reads and cleans it while
        // starting.
        Saved().globalProgress.playerNickName = c.saved;
        Start(false);
        const std::string nick = Saved().globalProgress.playerNickName;
        if (c.shown.empty()) {
            EXPECT_EQ(nick.rfind("Player#", 0), 0u) << c.what;
        } else {
            EXPECT_EQ(nick, c.shown) << c.what;
        }
        EXPECT_EQ(*LocalData::nickname, nick) << c.what;
        EXPECT_EQ(view->playerNameInput->Text(), nick) << c.what;
        // Each case needs a new screen, so the old one is destroyed and a frame is run to complete
        // the removal before the next Start.
        world->Destroy(&view->GetEntity());
        Step();
    }
}

TEST_F(LobbyScreen, SavingANicknameCleansItFirstAndSavesOnlyAName) {
    Saved().globalProgress.playerNickName = "Before";
    Start(false);
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;  // "" when nothing is saved
    };
    // The length limit counts characters, not bytes: each Cyrillic letter takes two bytes in
    // UTF-8, so the kept name is well over 16 bytes long. Spaces alone count as a name, while
    // control characters alone leave nothing to save.
    const Case cases[] = {
        {"blank", "", ""},
        {"only control characters", "\x01\x02\n", ""},
        {"white space as typed", "   ", "   "},
        {"control characters", "Ta\x7fp\n", "Tap"},
        {"over-long", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
    };
    // Carries the last accepted name from case to case, because a refused one must leave the
    // earlier name in place.
    std::string expected = "Before";
    for (const Case& c : cases) {
        const int savesBefore = saves;
        view->SaveNickName(c.typed);
        if (!c.kept.empty()) expected = c.kept;
        EXPECT_EQ(saves, savesBefore + (c.kept.empty() ? 0 : 1)) << c.what;
        EXPECT_EQ(Saved().globalProgress.playerNickName, expected) << c.what;
        if (!c.kept.empty()) {
            EXPECT_EQ(Stored().globalProgress.playerNickName, c.kept) << c.what;
        }
        // Both refused cases stand before the first accepted one, so the field still shows
        // "Before" for them. The order of the table matters to this check.
        EXPECT_EQ(view->playerNameInput->Text(), c.kept.empty() ? "Before" : c.kept) << c.what;
        EXPECT_EQ(*LocalData::nickname, expected) << c.what;
    }
}

TEST_F(LobbyScreen, TheSaveButtonSavesWhatTheFieldShows) {
    Start(false);
    view->playerNameInput->SetText("Fox\tTrot");  // the field itself drops the tab
    Press(view->saveNickNameButton.Get());
    EXPECT_EQ(Stored().globalProgress.playerNickName, "FoxTrot");
    EXPECT_EQ(*LocalData::nickname, "FoxTrot");
    EXPECT_FALSE(view->saveNickNameButton->GetEntity().ActiveSelf());
}

TEST_F(LobbyScreen, TheListAndTheCreationOpenOnlyAfterACompletedAdvert) {
    // One outcome for each press of the find button: the first two leave the start window up and
    // the screen unblocked, and the third opens the list.
    ads->rewardedScript = {RewardedOutcome::ClosedEarly, RewardedOutcome::CannotShow,
                           RewardedOutcome::Completed};
    Start();
    for (int i = 0; i < 2; ++i) {
        Press(view->findSessionButton.Get());
        EXPECT_FALSE(view->sessionListWindow->ActiveSelf());
        EXPECT_TRUE(view->multiplayerStartWindow->ActiveSelf());
        EXPECT_FALSE(view->IsBlocked());
    }
    Press(view->findSessionButton.Get());
    EXPECT_TRUE(view->sessionListWindow->ActiveSelf());
    EXPECT_FALSE(view->multiplayerStartWindow->ActiveSelf());
    EXPECT_TRUE(view->IsBlocked()) << "opening the list joins the lobby";
    EXPECT_TRUE(view->loader->ActiveSelf());

    // Joining the lobby left the screen blocked, which also disables the button that opens the
    // creation window, so the block is lifted first.
    view->ReadyToWork();
    Press(view->closeSessionListButton.Get());
    Press(view->createSessionButton.Get());
    EXPECT_TRUE(view->createRoomWindow->ActiveSelf());
    // Three presses gave two adverts shown, ClosedEarly and Completed; CannotShow does not count
    // as shown.
    EXPECT_EQ(ads->rewardedShown, 2) << "the creation window itself asks for no advert";
    ads->rewardedScript = {RewardedOutcome::ClosedEarly, RewardedOutcome::Completed};
    Press(view->createRoomButton.Get());
    EXPECT_FALSE(view->IsBlocked()) << "an advert closed early creates nothing";
    Press(view->createRoomButton.Get());
    EXPECT_TRUE(view->IsBlocked());
}

TEST_F(LobbyScreen, BlockingDisablesTheAttemptButtonsAndReadyGivesThemBack) {
    Start();
    view->NotInteractButtons();
    EXPECT_TRUE(view->loader->ActiveSelf());
    // The members are taken by address so that one loop can walk them; the find button is left out
    // because blocking does not touch it.
    for (auto* b : {&view->quickPlayButton, &view->createSessionButton, &view->refreshButton,
                    &view->closeMultiplayerStartWindowButton, &view->createRoomButton})
        EXPECT_FALSE((*b)->IsInteractable()) << (*b)->Name();
    EXPECT_TRUE(view->findSessionButton->IsInteractable()) << "left as it is";
    // Each unblocking event: the service's cloud connection, and the player closing an error.
    NetworkManager::Instance()->onConnectToCloud.Raise();
    EXPECT_FALSE(view->loader->ActiveSelf());
    EXPECT_TRUE(view->quickPlayButton->IsInteractable());
    // Blocked again so that the second event is also tested from a blocked screen.
    view->NotInteractButtons();
    ErrorView::onCloseError->Raise();
    EXPECT_FALSE(view->IsBlocked());
    EXPECT_TRUE(view->quickPlayButton->IsInteractable());
}

TEST_F(LobbyScreen, AJoinOrQuickPlayWhileAnAttemptIsInFlightDoesNothing) {
    Start();
    view->sessionListWindow->SetActive(true);  // the rows' first frame runs while it shows
    view->SessionListUpdated({Session("A"), Session("B")});
    Step();
    Press(Row("A")->joinButton.Get());
    Step();
    // The runner's address identifies the attempt: a second attempt would put another runner in
    // its place.
    engine::NetworkRunner* attempt = service->Runner();
    ASSERT_TRUE(attempt);
    EXPECT_TRUE(view->IsBlocked());
    EXPECT_FALSE(Row("A")->joinButton->IsInteractable());
    ASSERT_TRUE(Row("B")->joinButton->IsInteractable()) << "the rows stay usable while blocked";

    Press(Row("B")->joinButton.Get());
    // These are called directly, past the disabled buttons, so it is the screen's own check for an
    // attempt in flight that has to refuse them.
    view->CreateOrJoinRoom();  // quick play's action
    view->Refresh();
    view->CreateRoomFast();
    Step();
    EXPECT_EQ(service->Runner(), attempt) << "the attempt in flight was not replaced";
    EXPECT_TRUE(Row("B")->joinButton->IsInteractable()) << "the refused press changed nothing";

    // Once the screen is ready again (an error closed), a join goes ahead.
    ErrorView::onCloseError->Raise();
    Press(Row("B")->joinButton.Get());
    Step();
    EXPECT_NE(service->Runner(), attempt);
    EXPECT_FALSE(Row("B")->joinButton->IsInteractable());
}

TEST_F(LobbyScreen, TheCreationWindowsDropdownsShowTheChoicesAndReadTheirNumbers) {
    Start();
    Press(view->createSessionButton.Get());
    // Value() is an index into the options, not the number shown: index 3 reads 5 players and
    // index 0 reads 2, while for the round time index 1 reads 90 and index 3 reads 180.
    EXPECT_EQ(view->maxPlayersDropdown->Value(), 3) << "the option of 5";
    EXPECT_EQ(view->roundTimeDropdown->Value(), 1) << "the option of 90";
    view->maxPlayersDropdown->SetValue(0);
    view->roundTimeDropdown->SetValue(3);
    EXPECT_EQ(view->MaxPlayers(), 2);
    EXPECT_EQ(view->RoundTime(), 180);
    // Reopened, the window shows the last choices, and its listeners are not doubled.
    Press(view->closeCreateRoomButton.Get());
    Press(view->createSessionButton.Get());
    EXPECT_EQ(view->maxPlayersDropdown->Value(), 0);
    EXPECT_EQ(view->roundTimeDropdown->Value(), 3);
    EXPECT_EQ(view->maxPlayersDropdown->onValueChanged.ListenerCount(), 1);

    engine::Dropdown& odd = *view->roundTimeDropdown;
    // Odd texts for the parser: spaces around a number and a leading plus are accepted, and "soon"
    // is not a number. With four options, -1 and 4 lie just outside the range.
    odd.SetOptions({"60", " 75 ", "soon", "+45"});
    struct Case {
        int index;
        int value;
    };
    // Capturing starts here, and index 2 is read only after the count of warnings. An index out of
    // range gives 0 silently, while a text that is no number gives 0 with a warning.
    engine::LogCapture log;
    for (const Case c : {Case{0, 60}, Case{1, 75}, Case{3, 45}, Case{-1, 0}, Case{4, 0}})
        EXPECT_EQ(MultiplayerView::GetDropDownValue(odd, c.index), c.value) << c.index;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(MultiplayerView::GetDropDownValue(odd, 2), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Выбранное значение не является числом: soon"));
    odd.SetValue(2);
    EXPECT_EQ(view->RoundTime(), 0) << "creation goes ahead with the 0";

    odd.SetValue(1);
    // The option is chosen by its parsed number, not its text: 120 matches none, so the selection
    // stays at 1, and 45 matches "+45" at index 3.
    MultiplayerView::InitializeDropDown(120, odd);
    EXPECT_EQ(odd.Value(), 1) << "no option of 120: left as it is";
    MultiplayerView::InitializeDropDown(45, odd);
    EXPECT_EQ(odd.Value(), 3);
}

TEST_F(LobbyScreen, TheRoomNameShownIsNotTheOneCreatedUntilThePlayerEditsIt) {
    Start();
    const std::string shown = view->roomNameInput->Text();
    ASSERT_EQ(shown.rfind("Private_NibbetDance", 0), 0u) << shown;
    // The prefix is 19 characters long, so the number starts at index 19.
    const int number = std::stoi(shown.substr(19));
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9998);
    // The name in the field was put there by the screen, and no room code exists until the field
    // reports an edit.
    EXPECT_FALSE(view->RoomCode().has_value());
    EXPECT_TRUE(view->IsPrivate()) << "the toggle's own state is not copied";
    view->roomNameInput->SetText("Den");
    EXPECT_EQ(view->RoomCode(), std::optional<std::string>("Den"));
    // Switching on first makes the step to off a real change whatever state the toggle began in,
    // and it is the change that updates IsPrivate().
    view->privateRoomToggle->SetIsOn(true);
    view->privateRoomToggle->SetIsOn(false);
    EXPECT_FALSE(view->IsPrivate());
}

}  // namespace
}  // namespace lobby_test
