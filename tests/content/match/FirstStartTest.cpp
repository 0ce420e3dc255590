// The first start teaches the game on both sides: with nothing saved the game opens the House level
// on the hider side, where the path guide points at the nearest key and the paged tutorial, once
// finished, moves the saved step on to the monster; the monster side's panel then completes the
// tutorial, and after that no level shows one again.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/persistence/Progress.h"
#include "game/tutorial/GameplayTutorial.h"
#include "game/tutorial/NibbetTutorial.h"
#include "game/tutorial/PathRenderer.h"
#include "game/tutorial/TutorialSelector.h"
#include "support/OfflineGame.h"

using testing_support::OfflineGame;

namespace {

TutorialSelector* Selector(const OfflineGame& game) {
    return game.world->FindObjectOfType<TutorialSelector>();
}

void Press(const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(button && button->GetEntity().ActiveInHierarchy() && button->IsInteractable());
    button->onClick.Invoke();
}

// Waits for the panel of `tutorial` to open (it opens half a second into the level).
bool Opens(OfflineGame& game, const engine::Ref<Tutorial>& tutorial) {
    return game.RunUntil([&] { return tutorial && tutorial->_tutorialPanel->ActiveInHierarchy(); }, 5);
}

TEST(FirstStart, TeachesTheHiderInTheHouseAndThenTheMonster) {
    OfflineGame game("{}");
    GlobalProgress& saved = game.root->Progress().globalProgress;
    ASSERT_EQ(game.world->ActiveSceneName(), "House");
    EXPECT_EQ(game.root->GameplayType, GameplayType::Nibbet);
    ASSERT_TRUE(game.RunUntil([&] { return Selector(game) && game.PlayerCharacter(); }, 10));

    // The hider's pages pause the game; the closing page's button resumes it with the step moved on.
    auto* hider = dynamic_cast<NibbetTutorial*>(Selector(game)->_nibbet.Get());
    ASSERT_NE(hider, nullptr);
    ASSERT_TRUE(Opens(game, Selector(game)->_nibbet));
    EXPECT_EQ(game.world->TimeScale(), 0.0f);
    EXPECT_FALSE(Selector(game)->_monsters->_tutorialPanel->ActiveInHierarchy());
    for (std::size_t page = 0; page < hider->_texts.size(); ++page) Press(hider->_nextButton);
    ASSERT_TRUE(hider->_findDescription->ActiveInHierarchy());
    EXPECT_EQ(saved.tutorialStep, GameplayType::Nibbet);
    Press(hider->_finishButton);
    EXPECT_EQ(game.world->TimeScale(), 1.0f);
    EXPECT_FALSE(hider->_tutorialPanel->ActiveInHierarchy());
    EXPECT_EQ(saved.tutorialStep, GameplayType::Monster);
    EXPECT_FALSE(saved.tutorialCompleted);

    // The path guide of this level draws from the player to the nearest key.
    auto* guide = game.world->FindObjectOfType<PathRenderer>();
    ASSERT_NE(guide, nullptr);
    game.RunUntil([&] { return guide->HasDrawn(); }, 2);
    EXPECT_TRUE(guide->HasDrawn());

    // The monster side comes next: its one page completes the tutorial.
    ASSERT_TRUE(game.RunUntil([&] { return !game.root->SceneLoader()->IsBusy(); }, 5));
    game.root->GameplayType = GameplayType::Monster;
    game.root->MonsterType = MonsterType::Cat;
    game.root->SceneLoader()->LoadScene(Scenes::Farm);
    ASSERT_TRUE(game.RunUntil([&] { return game.world->ActiveSceneName() == "Farm" && Selector(game); }, 10));
    ASSERT_TRUE(Opens(game, Selector(game)->_monsters));
    EXPECT_NE(game.PlayerCharacter(), nullptr);
    EXPECT_EQ(game.world->FindObjectOfType<PathRenderer>(), nullptr);
    EXPECT_EQ(game.world->TimeScale(), 0.0f);
    EXPECT_FALSE(Selector(game)->_nibbet->_tutorialPanel->ActiveInHierarchy());
    Press(Selector(game)->_monsters->_nextButton);
    EXPECT_EQ(game.world->TimeScale(), 1.0f);
    EXPECT_TRUE(saved.tutorialCompleted);

    // Done: neither side shows a tutorial or a guide again.
    for (GameplayType side : {GameplayType::Nibbet, GameplayType::Monster}) {
        ASSERT_TRUE(game.RunUntil([&] { return !game.root->SceneLoader()->IsBusy(); }, 5));
        ASSERT_TRUE(game.StartLevel(Scenes::Saloon, side,
                                    side == GameplayType::Monster ? MonsterType::Cat : MonsterType::None));
        game.RunUntil([] { return false; }, 1);
        EXPECT_EQ(Selector(game), nullptr);
        EXPECT_EQ(game.world->FindObjectOfType<PathRenderer>(), nullptr);
        EXPECT_EQ(game.world->TimeScale(), 1.0f);
    }
}

}  // namespace
