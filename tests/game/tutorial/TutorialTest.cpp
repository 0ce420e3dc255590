// The first games' tutorials: which pieces a level places for each side and saved step, the pages
// and their finish, and the path guide's nearest key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/level/LevelFixture.h"
#include "game/rules/Counter.h"
#include "game/tutorial/GameplayTutorial.h"
#include "game/tutorial/NibbetTutorial.h"
#include "game/tutorial/PathRenderer.h"
#include "game/tutorial/TutorialEvent.h"
#include "game/tutorial/TutorialSelector.h"

namespace {

using engine::Entity;

// The hider's three pages with their closing page, and the monster's one page, under a selector.
struct TutorialParts {
    NibbetTutorial* nibbet = nullptr;
    GameplayMonsterTutorial* monster = nullptr;
    // The same three entities as nibbet->_texts, in the same order, so a test can check a page by
    // its index. The monster's panel has no entry here.
    std::vector<Entity*> pages;
};

// Builds the tutorial hierarchy by hand, with no template needed. BuildTutorial only wires
// references; nothing is shown and no time is stopped until a test calls Construct or GoNext.
class TutorialBuilder : public hud_test::HudFixture {
protected:
    // Builds the panels under `root` (a "Tutorial" template's root, or a plain entity).
    TutorialParts BuildTutorial(Entity& root) {
        TutorialParts parts;
        // Null when the root is a plain entity, as in the TutorialPanels tests; the hook-up at the
        // end is then skipped and the caller works through the returned pointers.
        auto* selector = root.GetComponent<TutorialSelector>();
        Entity* hider = world->CreateEntity("NibbetTutorial", &root);
        parts.nibbet = hider->AddComponent<NibbetTutorial>();
        Entity* panel = UiEntity("NibbetPanel", hider);
        parts.nibbet->_tutorialPanel = panel;
        Entity* texts = UiEntity("Texts", panel);
        parts.nibbet->_textsPanel = texts;
        for (int i = 0; i < 3; ++i) {
            Entity* page = UiEntity("Page" + std::to_string(i), texts);
            // Page 0 alone starts active, so that each press of Next can be seen as one page going
            // off and the following one coming on.
            page->SetActive(i == 0);
            parts.nibbet->_texts.emplace_back(page);
            parts.pages.push_back(page);
        }
        // Next sits among the texts and Finish on the closing page, so each button is hidden along
        // with the part it belongs to.
        parts.nibbet->_nextButton = NewButton("Next", texts);
        // The closing page is a child of the panel and not of the texts, because it has to be
        // visible once the texts panel is hidden.
        Entity* closing = UiEntity("Find", panel);
        closing->SetActive(false);
        parts.nibbet->_findDescription = closing;
        parts.nibbet->_finishButton = NewButton("Finish", closing);
        // Hidden last, when all children exist. A test that later finds the panel shown therefore
        // knows that the tutorial itself opened it.
        panel->SetActive(false);

        Entity* monsterSide = world->CreateEntity("MonsterTutorial", &root);
        parts.monster = monsterSide->AddComponent<GameplayMonsterTutorial>();
        Entity* monsterPanel = UiEntity("MonsterPanel", monsterSide);
        parts.monster->_tutorialPanel = monsterPanel;
        parts.monster->_nextButton = NewButton("Next", monsterPanel);
        monsterPanel->SetActive(false);
        if (selector) {
            selector->_nibbet = parts.nibbet;
            selector->_monsters = parts.monster;
        }
        return parts;
    }
    // A null reference counts as not shown. The check takes in the parents too: a closing page
    // that is active inside a hidden panel gives false here, while ActiveSelf would give true.
    static bool Shown(const engine::Ref<Entity>& e) { return e && e->ActiveInHierarchy(); }
    float TimeScale() const { return world->TimeScale(); }
};

// ---- pages, finish and the saved step ----

class TutorialPanels : public TutorialBuilder {};

// Walks the hider's whole path: the delay, three pages, the closing page, and the finish. The
// saved step must stay at Nibbet until the finish button is pressed.
TEST_F(TutorialPanels, HiderPagesTurnThenTheClosingPageFinishesAndMovesTheStepOn) {
    Entity* e = world->CreateEntity("Tutorial");
    TutorialParts parts = BuildTutorial(*e);
    int stopped = 0;
    parts.nibbet->OnStopTutorial.AddListener([&] { ++stopped; });
    parts.nibbet->Construct();
    Steps(20);  // a third of a second: not yet
    EXPECT_FALSE(Shown(parts.nibbet->_tutorialPanel));
    EXPECT_EQ(TimeScale(), 1.0f);
    // Now 40 steps in all, two thirds of a second at 60 steps a second, which is past the
    // half-second delay.
    Steps(20);
    ASSERT_TRUE(Shown(parts.nibbet->_tutorialPanel));
    EXPECT_EQ(TimeScale(), 0.0f);

    // One button serves all pages. The first press goes from page 0 to 1, the second from 1 to 2,
    // and the third finds no page 3 and opens the closing page.
    engine::Button* next = parts.nibbet->_nextButton.Get();
    Press(next);
    EXPECT_FALSE(parts.pages[0]->ActiveSelf());
    EXPECT_TRUE(parts.pages[1]->ActiveSelf());
    Press(next);
    EXPECT_TRUE(parts.pages[2]->ActiveSelf());
    EXPECT_FALSE(Shown(parts.nibbet->_findDescription));
    Press(next);  // past the last page: the closing page
    EXPECT_FALSE(Shown(parts.nibbet->_textsPanel));
    EXPECT_TRUE(Shown(parts.nibbet->_findDescription));
    parts.nibbet->GoNext();  // a stray second call binds the finish button no second time
    EXPECT_EQ(Saved().tutorialStep, GameplayType::Nibbet);

    Press(parts.nibbet->_finishButton.Get());
    // This count also checks the stray GoNext above: had it bound the finish button again, one
    // press could have raised OnStopTutorial twice.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(parts.nibbet->_tutorialPanel));
    EXPECT_EQ(Saved().tutorialStep, GameplayType::Monster);
    // Finishing the hider's part only moves the step to Monster; it is the monster's panel that
    // sets tutorialCompleted.
    EXPECT_FALSE(Saved().tutorialCompleted);
    // In memory only: the store has not been written since start-up.
    EXPECT_EQ(store->GetString("Progress", "").find("\"tutorialStep\":1"), std::string::npos);
}

TEST_F(TutorialPanels, MonsterPanelClosesOnNextAndCompletesTheTutorial) {
    // Puts the saved step where finishing the hider's tutorial leaves it.
    Saved().tutorialStep = GameplayType::Monster;
    Entity* e = world->CreateEntity("Tutorial");
    TutorialParts parts = BuildTutorial(*e);
    parts.monster->Construct();
    parts.monster->Construct();  // set up twice: one panel, one listener
    Steps(40);
    ASSERT_TRUE(Shown(parts.monster->_tutorialPanel));
    EXPECT_EQ(TimeScale(), 0.0f);
    int stopped = 0;
    parts.monster->OnStopTutorial.AddListener([&] { ++stopped; });
    Press(parts.monster->_nextButton.Get());
    // A Next button bound by both Construct calls would make this 2.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(Saved().tutorialCompleted);
}

// Construct is not called here, so the panel itself stays hidden and GoNext is tested alone.
TEST_F(TutorialPanels, AnEmptyPageListGoesStraightToTheClosingPage) {
    Entity* e = world->CreateEntity("Tutorial");
    TutorialParts parts = BuildTutorial(*e);
    // Clears only the list; the page entities stay in the world under the texts panel.
    parts.nibbet->_texts.clear();
    // The capture has to exist before GoNext runs, or the warning would go by unrecorded.
    engine::LogCapture log;
    parts.nibbet->GoNext();
    // ActiveSelf rather than Shown: the parent panel is still inactive, so Shown would be false
    // even though the closing page was switched on.
    EXPECT_TRUE(parts.nibbet->_findDescription->ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no pages"));
}

TEST_F(TutorialPanels, TutorialEventTellsDesktopFromMobileAndRaisesCloseOnHiding) {
    for (const bool mobile : {false, true}) {
        root->Configs().isMobile = mobile;
        Entity* e = world->CreateEntity("Panel");
        // Inactive before the component is added, so that the first activation comes after the
        // listeners are in place and its event is heard.
        e->SetActive(false);
        auto* events = e->AddComponent<TutorialEvent>();
        std::vector<std::string> heard;
        events->OnDesktop.AddListener([&] { heard.push_back("desktop"); });
        events->OnMobile.AddListener([&] { heard.push_back("mobile"); });
        events->OnClose.AddListener([&] { heard.push_back("close"); });
        e->SetActive(true);
        e->SetActive(false);
        // Comparing the whole list also checks order and number: with mobile false it must be
        // exactly "desktop" then "close", so an extra "mobile" fails as well.
        EXPECT_EQ(heard, (std::vector<std::string>{mobile ? "mobile" : "desktop", "close"}));
    }
}

// ---- what a level places ----

struct PlaceCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits or underscores.
    const char* name;
    // The side being played, set apart from the saved step so that the rows can make the two
    // disagree.
    GameplayType side;
    GameplayType step;
    bool completed;
    // In the table this follows the saved step and not the side: a monster game with the Nibbet
    // step pending still gets a guide, but one that never draws.
    bool guide;       // a path guide is placed
    bool guideDraws;  // and points at a key
    int panel;        // 0 none, 1 the hider's, 2 the monster's
    bool selector;    // the "Tutorial" template is placed
};

// Runs a real level with the two tutorial templates added, once for each row of the table.
class TutorialLevel : public level_test::LevelFixture, public ::testing::WithParamInterface<PlaceCase> {
protected:
    void SetUp() override {
        // Keys and templates are set up before the base SetUp, so they are already there for
        // anything it starts.
        templateKeys.push_back("PathRenderer");
        templateKeys.push_back("Tutorial");
        auto& db = engine::Assets::Database();
        db.Register<engine::ObjectTemplate>("Templates/PathRenderer", [] {
            auto t = std::make_shared<engine::ObjectTemplate>("PathRenderer");
            t->WithRoot<PathRenderer>();
            return t;
        });
        db.Register<engine::ObjectTemplate>("Templates/Tutorial", [this] {
            auto t = std::make_shared<engine::ObjectTemplate>("Tutorial");
            // The build step captures the fixture for its world and UI helpers, so the template
            // may only be built while the fixture is alive.
            t->WithRoot<TutorialSelector>().Build([this](Entity& e) { Build(e); });
            return t;
        });
        LevelFixture::SetUp();
    }
    // A smaller tutorial than BuildTutorial makes: one page, and no texts panel, closing page or
    // finish button. That is enough to see which panel opens, but not to page through to the end.
    void Build(Entity& e) {
        auto* selector = e.GetComponent<TutorialSelector>();
        Entity* hider = world->CreateEntity("NibbetTutorial", &e);
        auto* nibbet = hider->AddComponent<NibbetTutorial>();
        nibbet->_tutorialPanel = UiEntity("NibbetPanel", hider);
        nibbet->_texts.emplace_back(UiEntity("Page", nibbet->_tutorialPanel.Get()));
        nibbet->_nextButton = NewButton("Next", nibbet->_tutorialPanel.Get());
        nibbet->_tutorialPanel->SetActive(false);
        Entity* monsterSide = world->CreateEntity("MonsterTutorial", &e);
        auto* monster = monsterSide->AddComponent<GameplayMonsterTutorial>();
        monster->_tutorialPanel = UiEntity("MonsterPanel", monsterSide);
        monster->_nextButton = NewButton("Next", monster->_tutorialPanel.Get());
        monster->_tutorialPanel->SetActive(false);
        selector->_nibbet = nibbet;
        selector->_monsters = monster;
    }
};

TEST_P(TutorialLevel, PlacesAndShowsWhatTheSideAndStepCallFor) {
    const PlaceCase& c = GetParam();
    // Side and saved progress are set before Play, since what the level places depends on them.
    root->GameplayType = c.side;
    root->MonsterType = MonsterType::Shark;
    Saved().tutorialStep = c.step;
    Saved().tutorialCompleted = c.completed;
    Play();
    Steps(40);  // past the tutorial's half second, if it was not already

    const std::vector<PathRenderer*> guides = All<PathRenderer>();
    // An ASSERT, because guides[0] is read next and must not be reached with an empty list.
    ASSERT_EQ(guides.size(), c.guide ? 1u : 0u);
    if (c.guide) {
        EXPECT_EQ(guides[0]->HasDrawn(), c.guideDraws);
    }

    const std::vector<TutorialSelector*> selectors = All<TutorialSelector>();
    ASSERT_EQ(selectors.size(), c.selector ? 1u : 0u);
    // The test on c.selector comes first and short-circuits, so selectors[0] is not touched in
    // rows that expect none.
    const bool hiderShown = c.selector && selectors[0]->_nibbet->_tutorialPanel->ActiveSelf();
    const bool monsterShown = c.selector && selectors[0]->_monsters->_tutorialPanel->ActiveSelf();
    EXPECT_EQ(hiderShown, c.panel == 1);
    EXPECT_EQ(monsterShown, c.panel == 2);
    // Time stands still exactly when a panel is open. A row where side and step disagree, such as
    // MonsterWhileHiderStepPending, must run on at normal speed.
    EXPECT_EQ(world->TimeScale(), c.panel != 0 ? 0.0f : 1.0f);
}

// A panel opens only where side and step agree and the tutorial is not completed: HiderFirstGame
// gives 1, MonsterSecondStep gives 2, and both mismatched rows give 0. The selector is placed in
// every row that is not completed, even if it then shows nothing. A new rule for placing pieces
// needs a row here.
INSTANTIATE_TEST_SUITE_P(Table, TutorialLevel,
                         ::testing::Values(PlaceCase{"HiderFirstGame", GameplayType::Nibbet,
                                                     GameplayType::Nibbet, false, true, true, 1, true},
                                           PlaceCase{"MonsterWhileHiderStepPending", GameplayType::Monster,
                                                     GameplayType::Nibbet, false, true, false, 0, true},
                                           PlaceCase{"HiderWhileMonsterStepPending", GameplayType::Nibbet,
                                                     GameplayType::Monster, false, false, false, 0, true},
                                           PlaceCase{"MonsterSecondStep", GameplayType::Monster,
                                                     GameplayType::Monster, false, false, false, 2, true},
                                           PlaceCase{"MonsterCompleted", GameplayType::Monster,
                                                     GameplayType::Monster, true, false, false, 0, false},
                                           PlaceCase{"HiderCompleted", GameplayType::Nibbet,
                                                     GameplayType::Monster, true, false, false, 0, false}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
