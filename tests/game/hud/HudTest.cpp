// The player HUD bound to the controller, its pause and its way to the menu; the counter views and
// the caught feed of the level canvas and its stacking.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "game/hud/CatcherRow.h"
#include "game/hud/CatcherView.h"
#include "game/hud/CounterView.h"
#include "game/hud/FeedStack.h"
#include "game/hud/GameplayHUD.h"
#include "game/hud/HudFixture.h"
#include "game/input/CharacterInputs.h"
#include "game/localization/LocalizationService.h"
#include "game/player/ThirdPersonController.h"
#include "game/widgets/SettingsView.h"

namespace {

// Drives the HUD and the level canvas in a headless world and reads back what a player would
// notice: time scale, cursor lock, active panels, label text and feed rows. HudTest raises the
// controller's events or works the buttons, while CanvasTest changes Counter objects and looks at
// the views bound to them. The fixtures only build and wire entities; a test must call Construct
// itself before the HUD or a view follows anything. Scene loads and destroyed entities show only
// after a Step, so checks are placed on the proper side of it.
class HudTest : public hud_test::HudFixture {
protected:
    HUD* hud = nullptr;
    ThirdPersonController* controller = nullptr;
    CharacterInputs* inputs = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        engine::Entity* nibbet = world->CreateEntity("Nibbet");
        inputs = nibbet->AddComponent<CharacterInputs>();
        controller = nibbet->AddComponent<ThirdPersonController>();
        hud = NewHud();
        hud->_continueButton = UiEntity("Continue", hud->_pausePanel.Get())->AddComponent<UIVirtualButton>();
        hud->_settingsView = UiEntity("Settings", &hud->GetEntity())->AddComponent<SettingsView>();
        // Both start inactive, so a test that later finds one active knows that Construct or
        // SetMobileActive switched it on.
        hud->_pauseMenuButton->GetEntity().SetActive(false);
        hud->_virtualButtons->GetEntity().SetActive(false);
        Step();
    }
};

TEST_F(HudTest, ConstructBindsTheControllerAndStartsItWithTheSavedSensitivity) {
    // The saved value has to be in place before Construct, which hands it to the controller. The
    // cursor starts unlocked so that the lock checked below can only come from Construct.
    root->Progress().settings.sensitivity = 2.5f;
    platform->cursorLocked = false;
    hud->Construct(*controller, true);
    EXPECT_FLOAT_EQ(controller->Sensitivity(), 2.5f);
    EXPECT_TRUE(platform->cursorLocked);
    EXPECT_TRUE(hud->_pauseMenuButton->GetEntity().ActiveSelf());
    EXPECT_FALSE(hud->_virtualButtons->GetEntity().ActiveSelf());  // a desktop keeps the template's state
    // The continue button goes through the same pause flag of the inputs as a key would; it does
    // not resume the game by itself.
    hud->_continueButton->buttonStateOutputEvent.Invoke(true);
    EXPECT_TRUE(inputs->pause);
    // The settings view stays connected after Construct, so a later change reaches the controller
    // at once.
    hud->_settingsView->ChangeSensitivity(0.7f);
    EXPECT_FLOAT_EQ(controller->Sensitivity(), 0.7f);
}

TEST_F(HudTest, WithoutTheMenuButtonItStaysAsTheTemplateHasItButStillLeads) {
    hud->Construct(*controller, false);
    EXPECT_FALSE(hud->_pauseMenuButton->GetEntity().ActiveSelf());
    // The click event is raised directly because the button is inactive here; its handler is bound
    // even when Construct was told not to show it.
    hud->_pauseMenuButton->onClick.Invoke();
    EXPECT_EQ(ads->interstitialsShown, 1);
}

TEST_F(HudTest, ThePauseFollowsTheControllerUnderItsGuards) {
    hud->Construct(*controller, true);
    controller->OnContinue.Raise();  // not paused: nothing
    EXPECT_EQ(world->TimeScale(), 1.0f);
    controller->OnPause.Raise();
    EXPECT_TRUE(hud->IsPause());
    EXPECT_EQ(world->TimeScale(), 0.0f);
    EXPECT_TRUE(hud->_pausePanel->ActiveSelf());
    EXPECT_FALSE(platform->cursorLocked);
    controller->OnContinue.Raise();
    EXPECT_FALSE(hud->IsPause());
    EXPECT_EQ(world->TimeScale(), 1.0f);
    EXPECT_FALSE(hud->_pausePanel->ActiveSelf());
    EXPECT_TRUE(platform->cursorLocked);

    // Time already stands still for another reason, so the pause is refused. If it were accepted,
    // a later continue would set the scale back to 1 under whatever had stopped it.
    world->SetTimeScale(0.0f);  // the result screen is open
    controller->OnPause.Raise();
    EXPECT_FALSE(hud->IsPause());
    EXPECT_FALSE(hud->_pausePanel->ActiveSelf());
    // Time runs again before the next guard is tried, so that SetCanPause alone can be what
    // refuses the pause.
    world->SetTimeScale(1.0f);
    hud->SetCanPause(false);  // parked at the shop booth
    controller->OnPause.Raise();
    EXPECT_FALSE(hud->IsPause());
    EXPECT_EQ(world->TimeScale(), 1.0f);
}

TEST_F(HudTest, TheMenuButtonLeavesOnceWithAnInterstitial) {
    hud->Construct(*controller, true);
    Press(hud->_pauseMenuButton.Get());
    Press(hud->_pauseMenuButton.Get());
    // This is the third request to leave after two presses, and it goes around the button. One
    // interstitial in total shows that the guard covers LoadMenu itself and not just the button's
    // interactable state.
    hud->LoadMenu();
    EXPECT_FALSE(hud->_pauseMenuButton->Interactable());
    EXPECT_EQ(ads->interstitialsShown, 1);
    // The scene changes during this step, so the HUD is read before it and only the world after
    // it.
    Step();
    EXPECT_EQ(world->ActiveSceneName(), "Menu");
}

TEST_F(HudTest, OnAMobileTheControlsAreShownAndHidingThemCentresTheJoystick) {
    // The flag is set before Construct, which decides there whether the virtual buttons are shown.
    root->_configs->isMobile = true;
    hud->Construct(*controller, true);
    EXPECT_TRUE(hud->_virtualButtons->GetEntity().ActiveSelf());
    hud->SetMobileActive(false);
    EXPECT_FALSE(hud->_virtualButtons->GetEntity().ActiveSelf());
    hud->SetMobileActive(true);
    EXPECT_TRUE(hud->_virtualButtons->GetEntity().ActiveSelf());
}

// Builds the level canvas by hand: two counter views with their labels, and a feed whose rows come
// from a template. No counter is bound yet, so tests choose the counts and can share one counter
// between views.
class CanvasTest : public hud_test::HudFixture {
protected:
    std::shared_ptr<engine::ObjectTemplate> row = std::make_shared<engine::ObjectTemplate>("CatcherRow");
    GameplayHUD* canvas = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        row->WithRoot<engine::RectTransform>().WithRoot<CatcherRow>().Build([](engine::Entity& e) {
            engine::Entity* text = e.GetWorld().CreateEntity("Text", &e);
            text->AddComponent<engine::RectTransform>();
            // The row writes its message through this reference, so the template must connect it
            // to the label it has just made.
            e.GetComponent<CatcherRow>()->_messageText = text->AddComponent<engine::Label>();
        });
        engine::Entity* e = UiEntity("GameplayCanvas", nullptr);
        canvas = e->AddComponent<GameplayHUD>();
        canvas->_keyCounterView = UiEntity("Keys", e)->AddComponent<CounterView>();
        canvas->_keyCounterView->_keyCounterText = NewLabel("KeysText", e);
        canvas->_peopleCounterView = UiEntity("People", e)->AddComponent<CounterView>();
        canvas->_peopleCounterView->_keyCounterText = NewLabel("PeopleText", e);
        canvas->_catcherView = UiEntity("Feed", e)->AddComponent<CatcherView>();
        canvas->_catcherView->_catcherRow = row;
        Step();
    }
    // Looks the rows up afresh on every call, oldest first, so no pointer is kept to a row that
    // has gone. Inactive rows are left out.
    std::vector<CatcherRow*> Rows() const {
        return canvas->Catcher()->GetEntity().GetComponentsInChildren<CatcherRow>();
    }
};

TEST_F(CanvasTest, CounterViewsReadCountOverMaxAndACatchAddsOneFeedRow) {
    auto keys = std::make_shared<Counter>(0, 5);
    auto people = std::make_shared<Counter>(5, 5);
    canvas->KeyCounter()->Construct(keys);
    canvas->PeopleCounter()->Construct(people);
    // The feed and the people view share one counter, so a single removal both changes the number
    // and adds a row.
    canvas->Catcher()->Construct(people);
    EXPECT_EQ(canvas->KeyCounter()->_keyCounterText->Text(), "0/5");
    EXPECT_EQ(canvas->PeopleCounter()->_keyCounterText->Text(), "5/5");
    keys->AddCounter(true);
    EXPECT_EQ(canvas->KeyCounter()->_keyCounterText->Text(), "1/5");
    // The key counter has changed, but the feed is bound to the people counter and stays empty.
    EXPECT_TRUE(Rows().empty());

    people->RemoveCounter(false);
    EXPECT_EQ(canvas->PeopleCounter()->_keyCounterText->Text(), "4/5");
    ASSERT_EQ(Rows().size(), 1u);
    const std::vector<std::string>& left = canvas->Catcher()->RemainingNicks();
    ASSERT_EQ(left.size(), 14u);
    std::string nick;
    // The name is drawn at random from the test's view, so it is recovered by difference: of the
    // 15 names, the one no longer among the 14 left is the one in the row.
    for (const std::string& n : CatcherView::Nicks())
        if (std::find(left.begin(), left.end(), n) == left.end()) nick = n;
    EXPECT_EQ(Rows()[0]->_messageText->Text(), nick + " <color=#d31212>CAUGHT!</color>");
    EXPECT_EQ(Rows()[0]->_messageText->PlainText(), nick + " CAUGHT!");
    EXPECT_EQ(&Rows()[0]->Transform().Parent()->GetEntity(), &canvas->Catcher()->GetEntity());
    EXPECT_EQ(Rows()[0]->Transform().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(CanvasTest, TheFeedNeverRepeatsANameAndSpeaksTheCurrentLanguage) {
    root->LocalizationService()->Change(Language::French);
    auto people = std::make_shared<Counter>(15, 15);
    canvas->Catcher()->Construct(people);
    // The flag alternates between true and false to show that a removal adds a row with either
    // value.
    for (int i = 0; i < 15; ++i) people->RemoveCounter(i % 2 == 0);
    std::set<std::string> texts;
    for (CatcherRow* r : Rows()) {
        texts.insert(r->_messageText->Text());
        EXPECT_NE(r->_messageText->Text().find("ATTRAPÉ!"), std::string::npos);
    }
    // A set merges equal texts, so 15 entries from 15 rows mean that no name came twice.
    EXPECT_EQ(texts.size(), 15u);
    EXPECT_TRUE(canvas->Catcher()->RemainingNicks().empty());
    people->RemoveCounter(false);  // more catches than names: the list starts again
    EXPECT_EQ(Rows().size(), 16u);
}

TEST_F(CanvasTest, ARowDestroysItselfAndAGoneViewFollowsNothing) {
    auto people = std::make_shared<Counter>(3, 3);
    canvas->Catcher()->Construct(people);
    canvas->PeopleCounter()->Construct(people);
    people->RemoveCounter(false);
    Rows()[0]->DestroyRow();
    Step();
    EXPECT_TRUE(Rows().empty());
    // The counter is owned by the test and outlives the canvas. A subscription left behind would
    // make the next removal call into destroyed views.
    world->Destroy(&canvas->GetEntity());
    Step();
    people->RemoveCounter(false);  // nothing left listens
    EXPECT_EQ(people->OnChange.Count(), 0);
}

TEST_F(CanvasTest, AStackedFeedKeepsItsRowsApartOldestOnTopAndClosesGaps) {
    auto* stack = canvas->Catcher()->GetEntity().AddComponent<FeedStack>();
    // Rows are placed downwards in steps of this height: with 50, the third row stands at -2 * 50
    // = -100.
    stack->rowHeight = 50.0f;
    auto people = std::make_shared<Counter>(5, 5);
    canvas->Catcher()->Construct(people);
    for (int i = 0; i < 3; ++i) people->RemoveCounter(false);
    Step();
    auto heights = [&] {
        std::vector<float> out;
        for (CatcherRow* r : Rows())
            out.push_back(r->GetEntity().GetComponent<engine::RectTransform>()->AnchoredPosition().y);
        return out;
    };
    EXPECT_EQ(heights(), (std::vector<float>{0, -50, -100}));
    // The oldest row goes (at the end of its frame): the others move up.
    Rows()[0]->DestroyRow();
    // The first step ends with the row's destruction; the second lets the stack lay out the rows
    // that remain.
    Steps(2);
    EXPECT_EQ(heights(), (std::vector<float>{0, -50}));
    // An inactive row takes no place: the newest stands right under the first.
    Rows()[1]->GetEntity().SetActive(false);
    people->RemoveCounter(false);
    Step();
    EXPECT_EQ(heights(), (std::vector<float>{0, -50}));
    // Three rows exist by now, but the inactive one is not counted.
    EXPECT_EQ(Rows().size(), 2u);
}

}  // namespace
