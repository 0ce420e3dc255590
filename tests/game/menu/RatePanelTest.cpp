// The rate panel: offered on every second menu visit of a run until the player rates; rating pays
// its reward once, records the rating and opens the store page.
#include <gtest/gtest.h>

#include "game/menu/MenuFixture.h"
#include "game/menu/RatePanel.h"

namespace menu_test {
namespace {

// Every test replays menu visits by building a new canvas and panel per call of Visit, while the
// static session counter, the two currency counters and the saved progress carry over between the
// visits. A test therefore decides whether the panel is offered by how often it calls Visit.
class RatePanelTest : public MenuFixture {
protected:
    std::shared_ptr<CurrencyCounter> money = std::make_shared<CurrencyCounter>(0);
    std::shared_ptr<CurrencyCounter> flasks = std::make_shared<CurrencyCounter>(0);

    void SetUp() override {
        MenuFixture::SetUp();
        *RatePanel::_sessionCounter = 0;  // a new run
    }
    // One menu visit's panel, constructed as the menu does.
    RatePanel* Visit(bool addCurrency = true, bool show = true) {
        engine::Entity* canvas = UiEntity("Menu");
        auto* rate = canvas->AddComponent<RatePanel>();
        rate->_addCurrency = addCurrency;
        rate->_show = show;
        rate->_moneyCount = 500;
        rate->_flasksCount = 5;
        rate->_storeUrl = "https://store.example/nibbet";
        engine::Entity* panel = UiEntity("RatePanel", canvas);
        rate->_panel = panel;
        rate->_rewards = UiEntity("Rewards", panel);
        rate->_rate = NewButton("Rate", panel);
        rate->_later = NewButton("Later", panel);
        rate->_moneyText = NewLabel("Money", rate->_rewards.Get());
        rate->_flasksText = NewLabel("Flasks", rate->_rewards.Get());
        // The panel starts hidden and the fields are wired before Construct runs, so an active
        // panel after Visit is the result of Construct's own decision, taken without a frame.
        panel->SetActive(false);
        rate->Construct(money, flasks);
        return rate;
    }
};

TEST_F(RatePanelTest, OfferedOnTheSecondAndFourthVisitsOfARun) {
    // Closing with Later leaves gameRate false, so the offer returns two visits on: counts 1 and 3
    // hide the panel, 2 and 4 show it.
    const bool expected[] = {false, true, false, true};
    for (int visit = 0; visit < 4; ++visit) {
        SCOPED_TRACE(visit + 1);
        RatePanel* rate = Visit();
        EXPECT_EQ(rate->_panel->ActiveSelf(), expected[visit]);
        EXPECT_EQ(rate->_moneyText->Text(), "+ 500");
        EXPECT_EQ(rate->_flasksText->Text(), "+ 5");
        if (expected[visit]) Press(rate->_later.Get());
        EXPECT_FALSE(rate->_panel->ActiveSelf());
    }
    EXPECT_FALSE(Saved().globalProgress.gameRate);
}

TEST_F(RatePanelTest, RatingPaysOnceSavesAndOpensTheStorePage) {
    Visit();
    RatePanel* rate = Visit();
    Press(rate->_rate.Get());
    // Calling Rate directly skips the button, so Rate itself has to refuse the second payment; a
    // double one would leave 1000 and 10.
    rate->Rate();  // a second press before the panel is gone
    EXPECT_EQ(money->Currency(), 500);
    EXPECT_EQ(flasks->Currency(), 5);
    EXPECT_EQ(Sounds("TakeCoin"), 2);
    const Progress stored = Stored();
    EXPECT_TRUE(stored.globalProgress.gameRate);
    EXPECT_EQ(stored.globalProgress.softCurrency, 500);
    EXPECT_EQ(stored.globalProgress.hardCurrency, 5);
    EXPECT_FALSE(rate->_panel->ActiveSelf());
    // Stops here when nothing was opened, because indexing an empty list below is undefined.
    ASSERT_FALSE(platform->openedUrls.empty());
    EXPECT_EQ(platform->openedUrls[0], "https://store.example/nibbet");
    // The third visit is hidden by the count anyway; the fourth is the one the rating has to
    // suppress.
    Visit();
    EXPECT_FALSE(Visit()->_panel->ActiveSelf());  // the fourth visit: rated, so never again
}

TEST_F(RatePanelTest, WithoutRewardTheRewardPartIsHiddenAndRatingGrantsNothing) {
    Visit(false);
    RatePanel* rate = Visit(false);
    EXPECT_FALSE(rate->_rewards->ActiveSelf());
    Press(rate->_rate.Get());
    EXPECT_EQ(money->Currency(), 0);
    EXPECT_EQ(flasks->Currency(), 0);
    EXPECT_TRUE(Stored().globalProgress.gameRate);
}

TEST_F(RatePanelTest, AnUnusedPanelNeverShowsAndDoesNotCountVisits) {
    for (int visit = 0; visit < 3; ++visit) EXPECT_FALSE(Visit(true, false)->_panel->ActiveSelf());
    EXPECT_EQ(*RatePanel::_sessionCounter, 0);
    // This is the first counted visit, so it stays hidden; had the three unused ones counted, it
    // would be the fourth and show.
    EXPECT_FALSE(Visit()->_panel->ActiveSelf());
}

}  // namespace
}  // namespace menu_test
