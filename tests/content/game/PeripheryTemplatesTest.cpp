// The first games' templates and the effect pool as the content builds them: the tutorial's panels
// run through their pages to the saved step, the device's controls text is picked, every text has
// its translations, the path guide draws on its line, and the pool's effects free themselves.
#include <gtest/gtest.h>

#include "content/game/PeripheryTemplates.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/EntryPoint.h"
#include "game/effects/FxPooler.h"
#include "game/effects/VFX.h"
#include "game/localization/LocalizationText.h"
#include "game/persistence/Progress.h"
#include "game/tutorial/GameplayTutorial.h"
#include "game/tutorial/NibbetTutorial.h"
#include "game/tutorial/PathRenderer.h"
#include "game/tutorial/TutorialSelector.h"
#include "support/SoundingRootFixture.h"

namespace {

using engine::Entity;

class PeripheryContent : public testing_support::SoundingRootFixture {
protected:
    // A reference into the root's live progress, so a test can set the step before a tutorial runs
    // and read back what the tutorial saved.
    GlobalProgress& Saved() { return root->Progress().globalProgress; }
    // Invokes the click handlers directly, with no pointer input. ASSERT_TRUE needs a void
    // function and on failure returns from this helper only, so the calling test carries on after
    // a failed press.
    static void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button && button->IsInteractable());
        button->onClick.Invoke();
    }
    // Uses EXPECT because gtest's ASSERT macros don't compile in a function that returns a value.
    TutorialSelector* MakeTutorial() {
        // The capture has to exist before Instantiate, or errors logged while the template is
        // built would not be counted.
        engine::LogCapture log;
        Entity* e = PeripheryTemplates::TutorialTemplate()->Instantiate(*world);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // every text key has its translations
        for (auto* text : e->GetComponentsInChildren<LocalizationText>(true))
            EXPECT_EQ(text->_translations.size(), 6u);
        return e->GetComponent<TutorialSelector>();
    }
};

TEST_F(PeripheryContent, TheHiderTutorialPagesThroughToTheMonsterStep) {
    TutorialSelector* selector = MakeTutorial();
    ASSERT_NE(selector, nullptr);
    // The selector holds this side through a more general type, while the pages are reached
    // through NibbetTutorial. A different type would give null, which the next check stops on.
    auto* hider = dynamic_cast<NibbetTutorial*>(selector->_nibbet.Get());
    ASSERT_NE(hider, nullptr);
    // Also guards the indexing below, which goes up to _texts[3].
    ASSERT_EQ(hider->_texts.size(), 4u);
    EXPECT_TRUE(hider->_texts[0]->ActiveSelf());
    EXPECT_FALSE(hider->_texts[3]->ActiveSelf());
    EXPECT_FALSE(hider->_tutorialPanel->ActiveSelf());

    selector->Construct(GameplayType::Nibbet);
    // The panel starts switched off and is given 40 steps to open; once open it holds the world's
    // time scale at 0.
    Steps(40);
    ASSERT_TRUE(hider->_tutorialPanel->ActiveInHierarchy());
    EXPECT_EQ(world->TimeScale(), 0.0f);
    // Pages 1, 2 and 3 take three presses, from _texts[0] to _texts[3]. No steps run in between,
    // so each press must take effect at once.
    for (int page = 1; page < 4; ++page) Press(hider->_nextButton);
    // The controls page shows this device's text: a desktop here.
    Entity* controls = hider->_texts[3].Get();
    ASSERT_TRUE(controls->ActiveInHierarchy());
    EXPECT_TRUE(controls->Transform().Find("Desktop")->GetEntity().ActiveSelf());
    EXPECT_FALSE(controls->Transform().Find("Mobile")->GetEntity().ActiveSelf());
    // The fourth press leaves the last page for the closing description, where only the finish
    // button ends the tutorial, restores time and saves the next step.
    Press(hider->_nextButton);
    ASSERT_TRUE(hider->_findDescription->ActiveInHierarchy());
    EXPECT_FALSE(hider->_nextButton->GetEntity().ActiveInHierarchy());  // hidden with the pages
    Press(hider->_finishButton);
    EXPECT_FALSE(hider->_tutorialPanel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 1.0f);
    EXPECT_EQ(Saved().tutorialStep, GameplayType::Monster);
}

TEST_F(PeripheryContent, TheMonsterTutorialCompletesOnItsButtonAndOnlyOnItsSide) {
    // Set before the selector is constructed: the test above shows the Nibbet side opening when
    // the step is left as the fixture provides it.
    Saved().tutorialStep = GameplayType::Monster;
    TutorialSelector* selector = MakeTutorial();
    selector->Construct(GameplayType::Nibbet);  // not this side's turn
    Steps(40);
    EXPECT_FALSE(selector->_nibbet->_tutorialPanel->ActiveSelf());
    // The same selector is constructed again, so the refused call above must leave it able to open
    // the matching side.
    selector->Construct(GameplayType::Monster);
    Steps(40);
    ASSERT_TRUE(selector->_monsters->_tutorialPanel->ActiveSelf());
    Press(selector->_monsters->_nextButton);
    EXPECT_TRUE(Saved().tutorialCompleted);
    EXPECT_EQ(world->TimeScale(), 1.0f);
}

TEST_F(PeripheryContent, PathGuideDrawsOnItsLine) {
    auto* guide = PeripheryTemplates::PathRendererTemplate()->Instantiate<PathRenderer>(*world);
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->_lineRenderer);
    EXPECT_GT(guide->_lineRenderer->width, 0.0f);
}

TEST_F(PeripheryContent, TheRootsEffectPoolPlaysBothKindsAndTheirCopiesFreeThemselves) {
    // Done before the pooler is fetched; the pooler is then expected directly under the root's
    // entity.
    PeripheryTemplates::WireEntryPoint(*root);
    FxPooler* pooler = root->FxPooler();
    ASSERT_NE(pooler, nullptr);
    EXPECT_EQ(&pooler->Transform().Parent()->GetEntity(), &root->GetEntity());
    engine::LogCapture log;
    pooler->PlayFxAtPoint({1, 0, 2}, FX_Type::Step);
    pooler->PlayFxAtPoint({1, 0, 2}, FX_Type::Jump);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Two effects of different kinds give two instances. Stopping here on a mismatch also protects
    // the index below.
    ASSERT_EQ(pooler->Instances().size(), 2u);
    EXPECT_EQ(pooler->Instances()[0]->Transform().Position(), glm::vec3(1, 0, 2));
    // Sixty steps are enough for both effects to finish and become available again.
    Steps(60);
    for (const auto& effect : pooler->Instances()) EXPECT_TRUE(effect->IsAvailable());
    // Replaying a Step must reuse a finished copy: the count stays at 2, where a new copy would
    // make it 3.
    pooler->PlayFxAtPoint({}, FX_Type::Step);
    EXPECT_EQ(pooler->Instances().size(), 2u);
}

}  // namespace
