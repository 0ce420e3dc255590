// The online interface hub and its views, on a hub built the way its template builds it: the
// registry of views hidden at once, the error view, the room view's timer and force start, the
// pre-start view's timer text and its list of connected players, and the floating labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/online/ErrorView.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/PreStartPlayView.h"
#include "game/online/RoomView.h"
#include "game/online/WorldUI.h"
#include "support/GameFixture.h"

namespace {

// The fixture shared by the hub tests: one hub with a room view, a pre-start view and an error
// view, wired by hand and past its first frame. Init() is left to each test, because what the hub
// does before it is itself tested. The raw pointers refer to objects made in the world, so a test
// that destroys a view must not use that pointer again.
class Hub : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // Built inactive and then woken, as a template's copy is: the views bind their buttons at
        // creation, with their fields set.
        engine::Entity* root = world->CreateEntity("OnlineInterfaceManager");
        root->SetActive(false);
        hub = root->AddComponent<OnlineInterfaceManager>();
        // The view component sits on its own entity, beside the object it shows and hides. Hiding
        // that object therefore doesn't deactivate the component. The other two views are laid out
        // the same way.
        room = Child(*root, "Room")->AddComponent<RoomView>();
        room->roomViewObject = Child(*root, "RoomViewObject");
        room->roomNameText = Child(*room->roomViewObject, "Name")->AddComponent<engine::Label>();
        room->timerObject = Child(*room->roomViewObject, "Timer");
        room->timerText = Child(*room->timerObject, "Digit")->AddComponent<engine::Label>();
        room->forceStartButton = Child(*room->roomViewObject, "ForceStart")->AddComponent<engine::Button>();
        room->leaveSessionButton = Child(*room->roomViewObject, "Leave")->AddComponent<engine::Button>();

        prestart = Child(*root, "PreStart")->AddComponent<PreStartPlayView>();
        prestart->preStartPlayViewObject = Child(*root, "PreStartObject");
        prestart->preStartBanner = Child(*prestart->preStartPlayViewObject, "Waiting");
        prestart->readyBanner = Child(*prestart->preStartPlayViewObject, "Ready");
        prestart->timerText =
            Child(*prestart->preStartPlayViewObject, "Timer")->AddComponent<engine::Label>();
        prestart->connectedPlayers =
            Child(*prestart->preStartPlayViewObject, "Connected")->AddComponent<engine::Label>();

        error = Child(*root, "Error")->AddComponent<ErrorView>();
        error->errorViewObject = Child(*root, "ErrorObject");
        error->errorText = Child(*error->errorViewObject, "Text")->AddComponent<engine::Label>();
        error->closeButton = Child(*error->errorViewObject, "Close")->AddComponent<engine::Button>();
        // The error object is switched off by hand, so each test begins with no error on screen.
        error->errorViewObject->SetActive(false);

        hub->roomView = room;
        hub->prestartPlayView = prestart;
        hub->errorView = error;
        // Waking the root must come after every assignment above, since the views bind the buttons
        // they find in their fields.
        root->SetActive(true);
        Step();
    }
    engine::Entity* Child(engine::Entity& parent, const char* name) {
        return world->CreateEntity(name, &parent);
    }
    // Every view and banner shown, as in the middle of a room or a match.
    void ShowEverything() {
        room->ShowRoomView();
        room->ShowTimer(3);
        prestart->ShowPreStartPlayView();
        prestart->ShowPreStartBanner();
        prestart->ShowReadyBanner();
        // A non-empty text, so that a hide which clears the label can be told from one that
        // doesn't.
        prestart->SetTimerText(12.0f);
    }

    OnlineInterfaceManager* hub = nullptr;
    RoomView* room = nullptr;
    PreStartPlayView* prestart = nullptr;
    ErrorView* error = nullptr;
};

// HideForcibly works through the views that Init registers. Before Init the list is empty and the
// call changes nothing, and the same call after Init hides the room and pre-start views.
TEST_F(Hub, HideForciblyHidesNothingBeforeInitAndEveryRegisteredViewAfter) {
    ShowEverything();
    hub->HideForcibly();
    EXPECT_TRUE(room->IsShown());
    EXPECT_TRUE(prestart->preStartPlayViewObject->ActiveSelf());

    hub->Init();
    hub->HideForcibly();
    EXPECT_FALSE(room->IsShown());
    EXPECT_FALSE(prestart->preStartPlayViewObject->ActiveSelf());
    EXPECT_FALSE(prestart->preStartBanner->ActiveSelf());
    EXPECT_FALSE(prestart->readyBanner->ActiveSelf());
    EXPECT_EQ(prestart->timerText->Text(), "");
    // Only the view goes: the room's timer and name are the room's to change.
    EXPECT_TRUE(room->timerObject->ActiveSelf());
    // ShowEverything never opens the error view, so this checks only that the forced hide doesn't
    // bring it up.
    EXPECT_FALSE(error->IsShown());
}

TEST_F(Hub, AViewDestroyedOnItsOwnIsSkippedByTheForcedHide) {
    hub->Init();
    ShowEverything();
    // Only the RoomView component is destroyed, after Init has registered it, so the hub's list
    // still has an entry for it. The following frame lets the destruction take effect before the
    // forced hide.
    engine::Destroy(room);
    Step();
    hub->HideForcibly();  // reaching the destroyed room view would be a use after free
    EXPECT_FALSE(prestart->preStartPlayViewObject->ActiveSelf());
}

TEST_F(Hub, TheErrorViewShowsOnlyTheNewestAndClosingRaisesOnCloseError) {
    int closed = 0;
    // The event belongs to the class, not to one view. The subscription is kept in a local so that
    // it lasts through the click below.
    engine::Subscription sub = ErrorView::onCloseError->Subscribe([&] { ++closed; });
    hub->ShowErrorMessage("Failed to Start: RelayUnreachable");
    // The second message replaces the first without queueing it. One click then closes the view,
    // and the close event is counted once, not once per message.
    hub->ShowErrorMessage("The internet connection was lost");
    EXPECT_TRUE(error->IsShown());
    EXPECT_EQ(error->errorText->Text(), "The internet connection was lost");

    error->closeButton->onClick.Invoke();  // the button was bound on the view's first frame
    EXPECT_FALSE(error->IsShown());
    EXPECT_EQ(closed, 1);
    hub->ShowErrorMessage("Again");
    EXPECT_TRUE(error->IsShown());
    EXPECT_EQ(error->errorText->Text(), "Again");
}

// The holder depends on the number being other than zero, not on it being positive: -1 shows the
// holder with "-1", while 0 hides it. The digit is written in either case, so a hidden holder
// still has "0" in its label.
TEST_F(Hub, TheRoomsCountdownHolderShowsExactlyForADigitOtherThanZero) {
    room->ShowRoomView();
    EXPECT_TRUE(room->IsShown());
    EXPECT_FALSE(room->timerObject->ActiveSelf());
    EXPECT_FALSE(room->forceStartButton->GetEntity().ActiveSelf());
    struct Case {
        int seconds;
        bool holderShown;
        const char* digit;
    };
    for (const Case& c :
         {Case{5, true, "5"}, Case{1, true, "1"}, Case{0, false, "0"}, Case{-1, true, "-1"}}) {
        room->ShowTimer(c.seconds);
        EXPECT_EQ(room->timerObject->ActiveSelf(), c.holderShown) << c.seconds;
        EXPECT_EQ(room->timerText->Text(), c.digit) << c.seconds;
    }
    room->ShowTimer(4);
    // Unlike ShowTimer(0), which leaves "0" behind, HideTimer also empties the label.
    room->HideTimer();
    EXPECT_FALSE(room->timerObject->ActiveSelf());
    EXPECT_EQ(room->timerText->Text(), "");
}

TEST_F(Hub, TheForceStartButtonHidesItselfAndAsksTheRoomOnce) {
    int asked = 0;
    // The request goes out through an event of the class, so the test can count it without a real
    // session.
    engine::Subscription sub = RoomView::OnForceStartSession->Subscribe([&] { ++asked; });
    room->ShowRoomView();
    room->ShowForceStartButton(true);
    // A single click must do both things: raise the request once and take the button away, so the
    // player has nothing left to press again.
    room->forceStartButton->onClick.Invoke();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(room->forceStartButton->GetEntity().ActiveSelf());
}

// A plain TEST without the fixture, since TimerText is a static function of the number alone and
// needs no world.
TEST(PreStartTimerText, SecondsAndHundredthsNeverNegativeAndNeverAHundred) {
    const float kHuge = std::numeric_limits<float>::max();
    struct Case {
        float time;
        const char* text;
    };
    // The text is whole seconds, a colon and hundredths, with at least two digits on each side and
    // no minutes: 3600.25 gives "3600:25". Rounding is done on hundredths, so 0.994 is 99.4 and
    // gives 99, while 0.996 is 99.6, becomes 100 and carries to "01:00". 0.125 and 0.375 are exact
    // in binary, so 12.5 and 37.5 are true ties and go to 12 and 38.
    for (const Case& c : {
             Case{2.5f, "02:50"},
             Case{0.0f, "00:00"},
             Case{0.994f, "00:99"},
             Case{0.996f, "01:00"},  // a hundredth that rounds up carries into the seconds
             Case{59.996f, "60:00"},
             Case{0.125f, "00:12"},  // halves go to the even hundredth
             Case{0.375f, "00:38"},
             Case{-0.25f, "00:00"},  // an overshooting count reads as ended
             Case{-7.0f, "00:00"},
             Case{60.0f, "60:00"},
             Case{3600.25f, "3600:25"},
             Case{1.0e9f, "1000000000:00"},
             Case{kHuge, "1000000000000000:00"},  // the text stops growing beyond any real count
             Case{std::numeric_limits<float>::infinity(), "1000000000000000:00"},
             Case{std::nanf(""), "00:00"},
         })
        EXPECT_EQ(PreStartPlayView::TimerText(c.time), c.text) << c.time;
}

TEST_F(Hub, TheTimerLabelAndTheBannersHideAsThePartsOfTheGetReadyEnd) {
    prestart->ShowPreStartPlayView();
    prestart->ShowPreStartBanner();
    prestart->SetTimerText(2.5f);
    EXPECT_EQ(prestart->timerText->Text(), "02:50");
    // Hiding either banner also clears the timer label they share, but leaves the pre-start view
    // itself open, as the last check shows.
    prestart->HidePreStartBanner();
    EXPECT_FALSE(prestart->preStartBanner->ActiveSelf());
    EXPECT_EQ(prestart->timerText->Text(), "");
    prestart->ShowReadyBanner();
    // The label is filled again, because the first hide emptied it and the second clearing would
    // otherwise prove nothing.
    prestart->SetTimerText(3.0f);
    prestart->HideReadyBanner();
    EXPECT_FALSE(prestart->readyBanner->ActiveSelf());
    EXPECT_EQ(prestart->timerText->Text(), "");
    EXPECT_TRUE(prestart->preStartPlayViewObject->ActiveSelf());
}

// Each call appends one entry and nothing removes any. The forced hide between the matches clears
// the timer text but not this list, and a player who returns is listed a second time.
TEST_F(Hub, TheListOfConnectedPlayersRunsOnAcrossMatches) {
    hub->Init();
    prestart->SetConnectedPlayers("[Player:1]");
    prestart->SetConnectedPlayers("[Player:2]");
    hub->HideForcibly();  // the first match ends
    prestart->ShowPreStartPlayView();
    prestart->SetConnectedPlayers("[Player:1]");
    EXPECT_EQ(
        prestart->connectedPlayers->Text(),
        "Player[Player:1] connected \n\nPlayer[Player:2] connected \n\nPlayer[Player:1] connected \n\n");
}

TEST_F(Hub, ThePlayerCountReadsCurrentOverMost) {
    // The label is attached after the hub has woken, which is enough because the count is written
    // only when PrintPlayerCount is called.
    hub->playerCounterText = Child(hub->GetEntity(), "Count")->AddComponent<engine::Label>();
    hub->PrintPlayerCount(3, 5);
    EXPECT_EQ(hub->playerCounterText->Text(), "3/5");
}

// A nickname label over an avatar, with a camera for it to align to. The label's text and target
// are set by Init, and its position and rotation are checked only after a step.
class FloatingLabel : public testing_support::GameFixture {
protected:
    void SetUp() override {
        camera = world->CreateEntity("Camera")->AddComponent<engine::Camera>();
        // The camera is turned about a slanted axis, so neither its forward nor its up matches a
        // world axis and a label that was never rotated can't pass by chance.
        camera->Transform().SetRotation(
            glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 2, 0))));
        avatar = world->CreateEntity("Avatar");
        avatar->Transform().SetPosition({4, 0, -2});
        engine::Entity* e = world->CreateEntity("Nickname");
        nickname = e->AddComponent<engine::Label>();
        label = e->AddComponent<WorldUIText>();
        label->worldNicknameText = nickname;
        // The last argument is an offset from the target: with the avatar at (5, 1, 3) the label
        // belongs at (5, 3, 3).
        label->Init("Player1234", avatar->Transform(), {0, 2, 0});
    }
    engine::Camera* camera = nullptr;
    engine::Entity* avatar = nullptr;
    engine::Label* nickname = nullptr;
    WorldUIText* label = nullptr;
};

TEST_F(FloatingLabel, FollowsItsTargetFacingTheWayTheCameraLooks) {
    EXPECT_EQ(nickname->Text(), "Player1234");
    Step();
    avatar->Transform().SetPosition({5, 1, 3});
    Step();
    const glm::vec3 at = label->Transform().Position();
    EXPECT_NEAR(glm::distance(at, glm::vec3(5, 3, 3)), 0.0f, 1e-4f);
    // A dot product of 1 means equal directions. The label takes the camera's own forward instead
    // of turning towards the camera's position, and the check on up catches a wrong roll.
    EXPECT_NEAR(glm::dot(label->Transform().Forward(), camera->Transform().Forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(label->Transform().Up(), camera->Transform().Up()), 1.0f, 1e-4f);
}

TEST_F(FloatingLabel, GoesWithItsTargetAndOutlivesItsCamera) {
    Step();
    // A Ref turns false once its object is destroyed, so it can be tested at the end, where the
    // raw label pointer would dangle.
    engine::Ref<WorldUIText> kept = label;
    engine::Destroy(camera);
    Step();
    ASSERT_TRUE(kept);  // no camera: the label stays as it is
    engine::Destroy(avatar);
    // Two frames are allowed, as the label has to find its target gone before it can go itself.
    Steps(2);
    EXPECT_FALSE(kept);
}

}  // namespace
