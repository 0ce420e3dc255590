// The result screen: its arithmetic on both sides, the multiplier, and the buttons that credit once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "game/hud/HudFixture.h"

namespace {

using engine::RewardedOutcome;

// A store that tells the test the moment the progress is saved.
class WatchedStore final : public engine::PreferencesStore {
public:
    std::function<void()> onSave;
    int saves = 0;
    bool Save() override {
        ++saves;
        if (onSave) onSave();
        return true;
    }
};

class GameOverTest : public hud_test::HudFixture {
protected:
    std::shared_ptr<WatchedStore> watched = std::make_shared<WatchedStore>();
    // Declared after watched, which it is initialised from, and built with the fixture, so the
    // store is in place before SetUp starts the root.
    engine::ScopedPreferences scopedWatched{watched};
    GameOver* screen = nullptr;
    HUD* hud = nullptr;
    std::shared_ptr<Counter> keys = std::make_shared<Counter>(0, 5);
    std::shared_ptr<Counter> people = std::make_shared<Counter>(5, 5);
    std::shared_ptr<CurrencyCounter> flasks;

    // The saved figures are written once the base has started the root and before Construct hands
    // the screen its counters. The record is cleared last, so that it holds just what is played
    // afterwards.
    void SetUp() override {
        HudFixture::SetUp();
        Saved().softCurrency = 100;
        Saved().hardCurrency = 7;
        Saved().keysCount = 11;
        flasks = std::make_shared<CurrencyCounter>(9);  // the 7 saved and 2 taken in the level
        hud = NewHud();
        screen = NewGameOver();
        Step();
        screen->Construct(keys, people, *hud, flasks);
        record.clear();
    }
    // Keys: `own` by the player, `others` by computer hiders. Catches: `own` by the player's monster.
    void TakeKeys(int own, int others) {
        for (int i = 0; i < own; ++i) keys->AddCounter(true);
        for (int i = 0; i < others; ++i) keys->AddCounter(false);
    }
    void Catch(int own) {
        for (int i = 0; i < own; ++i) people->RemoveCounter(true);
    }
    std::string Text(const engine::Ref<engine::Label>& label) const { return label->Text(); }
    int Saves() const { return watched->saves; }
    // A new match for the next case of a table: fresh world, counters and advert records.
    void Fresh() {
        // Made before the old world goes, so it starts with the store and services installed there.
        auto next = std::make_unique<engine::World>(clock);
        // TearDown drops the old world and SetUp builds into the new one. The fakes outlive both,
        // so their counts are cleared by hand; the store's save count is not, which is why the
        // tests compare it with an earlier reading.
        TearDown();
        world = std::move(next);
        keys = std::make_shared<Counter>(0, 5);
        people = std::make_shared<Counter>(5, 5);
        ads->rewardedShown = 0;
        ads->interstitialsShown = 0;
        games->reports.clear();
        SetUp();
    }
};

TEST_F(GameOverTest, ResultArithmeticOnBothSides) {
    struct Case {
        const char* name;
        bool victory, monster;
        int ownKeys, otherKeys, catches;
        std::string count, keyProfit, reward, claim;
        bool bonusRow;
        int nibbetsGrowth, victoryGrowth;
    };
    // The profit is 15 for each own key, or for each own catch on the monster side; the reward
    // adds 10, and the claim takes 4 times that. Two own keys: 2 x 15 = 30, 30 + 10 = 40, 40 x 4 =
    // 160. Four catches: 60, 70, 280. Keys taken by others do not count, nor does the monster's
    // own key add to its profit.
    const Case cases[] = {
        {"hider victory with 2 own keys", true, false, 2, 3, 0, "2", "30", "40", "160", true, 0, 1},
        {"defeat without own keys", false, false, 0, 1, 0, "0", "0", "10", "40", false, 0, 0},
        {"monster victory after 4 catches", true, true, 1, 0, 4, "4", "60", "70", "280", true, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        TakeKeys(c.ownKeys, c.otherKeys);
        Catch(c.catches);
        const int nibbets = Saved().nibbetsCount, victories = Saved().victoryCount;
        screen->ShowGameOver(c.victory, c.monster);

        EXPECT_EQ(world->TimeScale(), 0.0f);
        EXPECT_TRUE(screen->_gameOverPanel->ActiveSelf());
        EXPECT_EQ(screen->_victoryLabel->ActiveSelf(), c.victory);
        EXPECT_EQ(screen->_defeatLabel->ActiveSelf(), !c.victory);
        EXPECT_EQ(record, (std::vector<std::string>{c.victory ? "sound Victory" : "sound Fail"}));
        EXPECT_EQ(Text(screen->_keyCounterText), c.count);
        EXPECT_EQ(Text(screen->_keyProfitText), c.keyProfit);
        EXPECT_EQ(Text(screen->_rewardText), c.reward);
        EXPECT_EQ(Text(screen->_claimRewardText), c.claim);  // the slider stands at 0: x4
        EXPECT_EQ(screen->_victoryProfitLayout->ActiveSelf(), c.bonusRow);
        if (c.victory) {
            EXPECT_EQ(Text(screen->_victoryProfitText), "3");
        }
        EXPECT_EQ(screen->_icon->Sprite()->Name(), c.monster ? "People" : "HotDog");
        EXPECT_EQ(Saved().nibbetsCount - nibbets, c.nibbetsGrowth);
        EXPECT_EQ(Saved().victoryCount - victories, c.victoryGrowth);
        EXPECT_FALSE(hud->GetEntity().ActiveSelf());
        EXPECT_FALSE(platform->cursorLocked);
    }
}

TEST_F(GameOverTest, AClaimedVictoryAddsTheMultipliedRewardAndTheBonus) {
    TakeKeys(2, 3);
    screen->ShowGameOver(true, false);
    const int saves = Saves();
    Press(screen->_claim.Get());
    // (2 x 15 + 10) x 4 = 160. The flask counter's 9 replaces the saved 7 instead of being added
    // to it, and the victory adds 3; of the five keys taken, just the player's 2 are saved.
    EXPECT_EQ(Saved().softCurrency, 100 + 160);
    EXPECT_EQ(Saved().hardCurrency, 9 + 3);
    EXPECT_EQ(Saved().keysCount, 11 + 2);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(ads->rewardedShown, 1);
    EXPECT_EQ(ads->interstitialsShown, 0);
    EXPECT_FALSE(screen->_menu->Interactable());
    EXPECT_FALSE(screen->_claim->Interactable());
    EXPECT_EQ(record.back(), "sound Cash");
    // Both ways out are tried again, one through a disabled button and one straight through the
    // callback; the reward of 160 and the single save must stand.
    Press(screen->_menu.Get());
    screen->OnClaim();  // a stray second completion
    EXPECT_EQ(Saved().softCurrency, 260);
    EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(GameOverTest, EachWayOutHasDisabledItsButtonsBeforeTheSave) {
    for (bool claim : {false, true}) {
        SCOPED_TRACE(claim ? "claim" : "menu");
        Fresh();
        screen->ShowGameOver(true, false);
        std::vector<bool> atSave;
        // Reads both buttons from inside the save. Disabling them after it would give true here,
        // and a way out that did not save would leave the list empty, so either would fail the
        // check.
        watched->onSave = [&] { atSave = {screen->_menu->Interactable(), screen->_claim->Interactable()}; };
        Press(claim ? screen->_claim.Get() : screen->_menu.Get());
        EXPECT_EQ(atSave, (std::vector<bool>{false, false}));
        // The hook refers to atSave, which ends with this pass, while the store lives on into the
        // next one.
        watched->onSave = nullptr;
    }
}

TEST_F(GameOverTest, TheMenuButtonSavesThePlainRewardOnceAndDisablesBoth) {
    screen->ShowGameOver(false, false);
    const int saves = Saves();
    Press(screen->_menu.Get());
    EXPECT_FALSE(screen->_menu->Interactable());
    EXPECT_FALSE(screen->_claim->Interactable());
    EXPECT_EQ(Saved().softCurrency, 100 + 10);
    EXPECT_EQ(Saved().hardCurrency, 9);  // the level's flask counter, no bonus
    EXPECT_EQ(ads->interstitialsShown, 1);
    // Direct calls get past the disabled buttons, so the screen itself has to remember that it has
    // already paid out; no further advert of either kind may start.
    screen->LoadMenu();
    screen->Claim();
    screen->OnClaim();
    EXPECT_EQ(Saved().softCurrency, 110);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(ads->interstitialsShown, 1);
    EXPECT_EQ(ads->rewardedShown, 0);
}

TEST_F(GameOverTest, AClaimWithoutACompletedAdvertSavesNothingAndLeavesTheMenuButton) {
    for (RewardedOutcome outcome : {RewardedOutcome::ClosedEarly, RewardedOutcome::CannotShow}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        Fresh();
        TakeKeys(1, 0);
        screen->ShowGameOver(true, false);
        const int saves = Saves();
        ads->rewardedScript = {outcome};
        Press(screen->_claim.Get());
        EXPECT_FALSE(screen->_claim->Interactable());
        EXPECT_TRUE(screen->_menu->Interactable());
        EXPECT_EQ(Saves(), saves);
        EXPECT_EQ(Saved().softCurrency, 100);
        Press(screen->_claim.Get());
        // An advert closed early was shown once; one that cannot show counts 0. The second press
        // on the disabled button must not add to either.
        EXPECT_EQ(ads->rewardedShown, outcome == RewardedOutcome::CannotShow ? 0 : 1);
        Press(screen->_menu.Get());
        EXPECT_EQ(Saved().softCurrency, 100 + 25);  // the plain reward: 15 + 10
        EXPECT_EQ(Saved().hardCurrency, 9 + 3);
        EXPECT_EQ(Saves(), saves + 1);
    }
}

TEST_F(GameOverTest, TheMenuTakenWhileTheAdvertRunsStandsAgainstALateCompletion) {
    screen->ShowGameOver(true, false);
    ads->rewardedScript = {RewardedOutcome::StaysOpen};
    Press(screen->_claim.Get());
    // The menu pays the plain 10 and the bonus of 3 while the advert is still open; the completion
    // that follows would pay 40 if it were let through.
    Press(screen->_menu.Get());
    ads->FinishOpenRewarded(true);
    EXPECT_EQ(Saved().softCurrency, 100 + 10);
    EXPECT_EQ(Saved().hardCurrency, 9 + 3);
}

TEST_F(GameOverTest, TheResultOpensOncePerMatch) {
    TakeKeys(2, 0);
    Catch(3);
    screen->ShowGameOver(true, true);
    // The capture opens after the first result, so the warning found comes from the repeats. The
    // second repeat asks for the opposite result, a defeat as hider, and must change nothing
    // either.
    engine::LogCapture log;
    screen->ShowGameOver(true, true);
    screen->ShowGameOver(false, false);
    EXPECT_EQ(Saved().victoryCount, 1);
    EXPECT_EQ(Saved().nibbetsCount, 3);
    EXPECT_TRUE(screen->_victoryLabel->ActiveSelf());
    EXPECT_FALSE(screen->_defeatLabel->ActiveSelf());
    EXPECT_EQ(Text(screen->_rewardText), "55");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already has its result"));
    Press(screen->_menu.Get());
    EXPECT_EQ(Saved().softCurrency, 100 + 55);
    EXPECT_EQ(Saved().keysCount, 11 + 2);  // own keys count on the monster side too
}

TEST_F(GameOverTest, TheClaimTakesTheMultiplierAsItStandsWhenPressed) {
    struct Case {
        const char* name;
        float before;  // the template's value, never reported
        float moved;   // NaN: the slider never moves
        int claimed;
    };
    const float never = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"never moved from 0", 0.0f, never, 40},
        {"never moved from the template's 1", 1.0f, never, 30},
        {"moved to -2", 0.0f, -2.0f, 20},
        {"moved to 3", 0.0f, 3.0f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Set without a notification, so the screen has to read the slider itself: at 1 the claim
        // is 10 x (4 - 1) = 30, where a screen relying on change events would still pay 40.
        screen->_multyplySlider->_slider->SetValueWithoutNotify(c.before);
        screen->ShowGameOver(true, false);  // reward 10
        if (!std::isnan(c.moved)) screen->_multyplySlider->_slider->SetValue(c.moved);
        Press(screen->_claim.Get());
        EXPECT_EQ(screen->ClaimProfit(), c.claimed);
        EXPECT_EQ(Saved().softCurrency, 100 + c.claimed);
    }
}

TEST_F(GameOverTest, TheMultiplierRoundsHalvesToEvenAndNeverGoesNegative) {
    screen->ShowGameOver(false, false);  // reward 10
    // The multiplier is 4 minus the slider's distance from 0, with halves rounded to even: 1.5 and
    // 2.5 both count as 2 and give 20, 3.5 counts as 4 and gives 0. At 7 the difference is -3,
    // held at 0.
    const std::vector<std::pair<float, int>> cases = {
        {0.0f, 40}, {1.0f, 30},  {-1.0f, 30}, {2.0f, 20},  {-2.0f, 20}, {3.0f, 10}, {-3.0f, 10},
        {0.5f, 40}, {-0.5f, 40}, {1.5f, 20},  {-1.5f, 20}, {2.5f, 20},  {3.5f, 0},  {7.0f, 0},
    };
    for (const auto& [value, claim] : cases) {
        // Called directly, because the fixture's slider spans -3 to 3 and two of the values lie
        // beyond that. The base reward stays 10 from pass to pass, so a result does not build on
        // the one before.
        screen->ChangeClaimValue(value);
        EXPECT_EQ(screen->ClaimProfit(), claim) << value;
        EXPECT_EQ(Text(screen->_claimRewardText), std::to_string(claim)) << value;
    }
}

TEST_F(GameOverTest, VictoriesPastEachThresholdReportTheirAchievements) {
    struct Case {
        int before;
        std::vector<std::string> reported;
    };
    // The new victory is counted before the thresholds are compared: 3 becomes 4 and reports
    // nothing, 4 becomes 5 and reports the first, 9 becomes 10 and reports two, 49 becomes 50 and
    // reports all three. A higher total reports the lower ones again.
    const Case cases[] = {
        {3, {}},
        {4, {"beginner"}},
        {9, {"beginner", "professional"}},
        {49, {"beginner", "professional", "legend"}},
        {60, {"beginner", "professional", "legend"}},
    };
    for (const Case& c : cases) {
        Fresh();
        Saved().victoryCount = c.before;
        screen->ShowGameOver(true, false);
        std::vector<std::string> ids;
        for (const auto& [id, percent] : games->reports) ids.push_back(id);
        EXPECT_EQ(ids, c.reported) << c.before;
        EXPECT_EQ(Saved().victoryCount, c.before + 1);
    }
}

TEST_F(GameOverTest, WithoutAnAdvertServiceTheClaimOnlyDisablesItselfAndStopsTheSlider) {
    world->Destroy(root->_adController.Get());
    Step();
    screen->ShowGameOver(true, false);
    engine::LogCapture log;
    Press(screen->_claim.Get());
    EXPECT_FALSE(screen->_claim->Interactable());
    EXPECT_TRUE(screen->_menu->Interactable());
    // The claim has not saved, so the menu remains the way to the plain reward; it saves without
    // showing an interstitial.
    EXPECT_FALSE(screen->IsSaved());
    Press(screen->_menu.Get());
    EXPECT_TRUE(screen->IsSaved());
    EXPECT_EQ(ads->interstitialsShown, 0);
}

}  // namespace
