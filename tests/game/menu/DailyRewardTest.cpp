// The daily reward: when it is due, what a claim pays and stores, the x2 claim behind a completed
// advert, the cycle of steps, and stamps written and read in different forms.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "game/menu/DailyReward.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/RewardItem.h"
#include "game/persistence/UtcStamp.h"
#include "game/services/NotificationSender.h"

namespace menu_test {
namespace {

using namespace std::chrono;

// 2026-12-25 21:51:39 UTC.
const DailyReward::TimePoint kNow = sys_days{year{2026} / 12 / 25} + hours(21) + minutes(51) + seconds(39);

// A test sets Saved() and `now` first and then calls Construct, which stands for one opening of
// the menu. Steps are numbered from 0, as in the saved rewardCounter.
class DailyRewardTest : public MenuFixture {
protected:
    DailyReward* reward = nullptr;
    // The fixture's own counters start at 0 whatever the save holds, so their value after a claim
    // is exactly what was paid.
    std::shared_ptr<CurrencyCounter> money = std::make_shared<CurrencyCounter>(0);
    std::shared_ptr<CurrencyCounter> flasks = std::make_shared<CurrencyCounter>(0);
    // Read through the clock hook at each call, so assigning it moves the component's time.
    DailyReward::TimePoint now = kNow;

    void SetUp() override {
        MenuFixture::SetUp();
        // The hook is static and captures this fixture; TearDown has to replace it before the
        // fixture is gone.
        DailyReward::utcNow = [this] { return now; };
        engine::Entity* canvas = UiEntity("Menu");
        reward = canvas->AddComponent<DailyReward>();
        // In seconds: one day.
        reward->_rewardTime = 86400.0f;
        engine::Entity* panel = UiEntity("RewardPanel", canvas);
        reward->_rewardPanel = panel;
        reward->_claimButton = NewButton("Claim", panel);
        reward->_claimButtonX2 = NewButton("ClaimX2", panel);
        reward->_notificationSender = UiEntity("Notifications", canvas)->AddComponent<NotificationSender>();
        // Steps 100, 200, ... money; step 3 is 50 flasks; step 5 is of no currency.
        for (int i = 0; i < 7; ++i) {
            engine::Entity* e = UiEntity("Step" + std::to_string(i), panel);
            auto* item = e->AddComponent<RewardItem>();
            item->_rewardData = {100 * (i + 1), PriceType::SoftCurrency};
            if (i == 3) item->_rewardData = {50, PriceType::HardCurrency};
            if (i == 5) item->_rewardData = {40, PriceType::Video};
            item->_rewardText = NewLabel("Text", e);
            item->_rewardImage = NewImage("Icon", e);
            item->_activeFrame = NewImage("Frame", e);
            // The order of this list is the order of the steps: the saved counter is an index into
            // it.
            reward->_items.emplace_back(item);
        }
        // Hidden before the first frame, so a panel seen later was opened by Construct.
        panel->SetActive(false);
        Step();
    }
    void TearDown() override {
        // Done first, so that nothing during the teardown or in a later test calls a lambda that
        // points at a destroyed fixture.
        DailyReward::utcNow = [] { return std::chrono::system_clock::now(); };
        MenuFixture::TearDown();
    }
    // May be called again on the same component for a further visit. Sounds and saves are cleared
    // afterwards, so a test counts what follows the opening, not the opening itself.
    void Construct() {
        reward->Construct(money, flasks);
        record.clear();
        saves = 0;
    }
    bool PanelShown() const { return reward->_rewardPanel->ActiveSelf(); }
    // Index of the first highlighted step, or -1 when there is none; a second highlight behind it
    // would go unnoticed.
    int Highlighted() const {
        for (std::size_t i = 0; i < reward->_items.size(); ++i)
            if (reward->_items[i]->IsActive()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(DailyRewardTest, FreshProgressShowsTheFirstStepAndAClaimPaysStampsAdvancesAndSaves) {
    Construct();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Highlighted(), 0);
    // The open panel pauses game time, and the claim below sets the scale back to 1.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(reward->_items[0]->_rewardText->Text(), "100");
    EXPECT_EQ(reward->_items[0]->_rewardImage->Sprite(), kMoney);
    EXPECT_EQ(reward->_items[3]->_rewardImage->Sprite(), kFlask);

    Press(reward->_claimButton.Get());
    EXPECT_EQ(money->Currency(), 100);
    EXPECT_EQ(Sounds("TakeCoin"), 2);  // the counter's and the panel's
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // A single save has to carry the stamp, the step and the balance together; the stored record
    // is checked for each of them.
    EXPECT_EQ(saves, 1);
    const Progress stored = Stored();
    EXPECT_EQ(stored.rewardProgress.lastReward, "2026-12-25T21:51:39Z");
    EXPECT_EQ(stored.rewardProgress.rewardCounter, 1);
    EXPECT_EQ(stored.globalProgress.softCurrency, 100);
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    // The fire time is measured against the real clock, not `now`, so the tolerance covers the
    // time that passes between the claim and this line.
    EXPECT_NEAR(duration<double>(notifications->scheduled[0].fireTime - system_clock::now()).count(), 86400.0,
                5.0);
}

TEST_F(DailyRewardTest, ThePanelIsDueOncePeriodHasPassed) {
    struct Case {
        const char* lastClaim;
        bool shown;
    };
    const Case cases[] = {
        {"2026-12-25T11:51:39Z", false},  // 10 hours ago
        {"2026-12-24T20:51:39Z", true},   // 25 hours ago
        {"2026-12-24T21:51:39Z", true},   // exactly one period
        {"2026-12-26T21:51:39Z", false},  // a day ahead: the clock was set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastClaim);
        Saved().rewardProgress.lastReward = c.lastClaim;
        // An earlier case may have left the panel open, which would pass for a panel shown by this
        // one.
        reward->_rewardPanel->SetActive(false);
        Construct();
        EXPECT_EQ(PanelShown(), c.shown);
    }
}

TEST_F(DailyRewardTest, AStampInTheFutureWaitsUntilTheClockHasPassedItByThePeriod) {
    Saved().rewardProgress.lastReward = "2026-12-26T21:51:39Z";
    Construct();
    EXPECT_FALSE(PanelShown());
    // The stamp is one day ahead and the period adds another: 2 * 86400 = 172800 seconds.
    EXPECT_FLOAT_EQ(reward->Timer(), 2 * 86400.0f);  // the countdown runs to the stamp plus the period
    // One hour short of the stamp plus the period. At 48 hours exactly one period has passed since
    // the stamp, and that is already enough.
    now = kNow + hours(47);
    Construct();
    EXPECT_FALSE(PanelShown());
    now = kNow + hours(48);
    Construct();
    EXPECT_TRUE(PanelShown());
}

TEST_F(DailyRewardTest, StampsWrittenInOneLanguagesFormReadInAnother) {
    // Older saves hold the general date and time of the device's language; the same instant in
    // each of them, read back wherever the game now runs, is due 25 hours later.
    for (const char* text : {"12/24/2026 8:51:39 PM", "24.12.2026 20:51:39", "24/12/2026 20:51:39"}) {
        SCOPED_TRACE(text);
        Saved().rewardProgress.lastReward = text;
        // From 20:51:39 on the 24th to 21:51:39 on the 25th is 25 hours, or 90000 seconds. As 24
        // cannot be a month, each text has a single reading whether the day or the month comes
        // first.
        EXPECT_FLOAT_EQ(reward->GetTimeDifference(text), 25.0f * 3600.0f);
    }
    Saved().rewardProgress.lastReward = "24.12.2026 20:51:39";
    // Two hours earlier the stamp is 23 hours old, one short of the period, so the same text must
    // now keep the panel closed.
    now = kNow - hours(2);
    Construct();
    EXPECT_FALSE(PanelShown());
    // A stamp we write reads back the same.
    EXPECT_EQ(UtcStamp::Parse(UtcStamp::Format(kNow)), kNow);
}

TEST_F(DailyRewardTest, AnUnreadableStampCountsAsAbsentAndTheClaimWritesAReadableOne) {
    engine::LogCapture log;
    // Beyond the clock's range, a stamp would overflow: it cannot be read either.
    EXPECT_FALSE(UtcStamp::Parse("9999-12-31T23:59:59Z").has_value());
    // The dotted form has to meet the same range check as the ISO form above.
    EXPECT_FALSE(UtcStamp::Parse("31.12.9999 23:59:59").has_value());
    Saved().rewardProgress.lastReward = "Thursday, long ago";
    Construct();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot be read"));
    // The claim replaces the unreadable text with the current time, which is what ends the state
    // of being due at once.
    Press(reward->_claimButton.Get());
    EXPECT_EQ(Stored().rewardProgress.lastReward, "2026-12-25T21:51:39Z");
    // The next visit within the period offers nothing: the reward is not granted forever.
    reward->_rewardPanel->SetActive(false);
    now = kNow + hours(1);
    Construct();
    EXPECT_FALSE(PanelShown());
}

TEST_F(DailyRewardTest, TheStepCyclesAndASavedStepOutsideTheListWraps) {
    struct Case {
        int saved;
        int paid;  // the highlighted step
        int next;
    };
    // With seven steps, 9 wraps to 9 - 7 = 2 and -1 wraps backwards to 6. A plain % in C++ would
    // leave -1 negative. After step 6 the next one is 0.
    for (const Case c : {Case{6, 6, 0}, Case{9, 2, 3}, Case{-1, 6, 0}}) {
        SCOPED_TRACE(c.saved);
        // The claim of the previous case stamped `now`; without clearing it this case would not be
        // due.
        Saved().rewardProgress.lastReward.clear();
        Saved().rewardProgress.rewardCounter = c.saved;
        money = std::make_shared<CurrencyCounter>(0);
        Construct();
        EXPECT_EQ(Highlighted(), c.paid);
        Press(reward->_claimButton.Get());
        // None of the cases lands on step 3 or 5, so the amounts are plain money: 700, 300 and
        // 700.
        EXPECT_EQ(money->Currency(), 100 * (c.paid + 1));
        EXPECT_EQ(Saved().rewardProgress.rewardCounter, c.next);
    }
}

TEST_F(DailyRewardTest, TheDoubleClaimPaysTwiceOnlyAfterACompletedAdvert) {
    Saved().rewardProgress.rewardCounter = 3;  // 50 flasks
    Construct();
    // One outcome for the first press; the second press finds the script used up and its advert
    // completes.
    ads->rewardedScript = {engine::RewardedOutcome::ClosedEarly};
    Press(reward->_claimButtonX2.Get());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(flasks->Currency(), 0);
    // An advert closed early leaves the save untouched and the panel open, so the player can try
    // again.
    EXPECT_EQ(saves, 0);
    Press(reward->_claimButtonX2.Get());
    // Twice the 50 flasks of step 3.
    EXPECT_EQ(flasks->Currency(), 100);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Stored().globalProgress.hardCurrency, 100);
}

TEST_F(DailyRewardTest, AnOpeningPaysOnceWhateverIsPressedOrCompletesLate) {
    Construct();
    // Keeps the advert pending, so its completion can arrive after the plain claims.
    ads->rewardedScript = {engine::RewardedOutcome::StaysOpen};
    Press(reward->_claimButtonX2.Get());
    reward->Claim();  // a quick second press, on the same frame
    reward->Claim();
    ads->FinishOpenRewarded(true);  // the advert completes after the claim
    // Step 0 is paid once, by the first Claim. The second call and the late advert find the
    // opening already used; otherwise the amount and the step would both be higher.
    EXPECT_EQ(money->Currency(), 100);
    EXPECT_EQ(Saved().rewardProgress.rewardCounter, 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(DailyRewardTest, AStepOfNoCurrencyPaysNothingButStillAdvances) {
    Saved().rewardProgress.rewardCounter = 5;
    Construct();
    EXPECT_EQ(reward->_items[5]->_rewardImage->Sprite(), kFlask);
    Press(reward->_claimButton.Get());
    EXPECT_EQ(money->Currency(), 0);
    EXPECT_EQ(flasks->Currency(), 0);
    // The step and the stamp move on even with nothing paid, so the cycle does not get stuck on
    // this step.
    EXPECT_EQ(Saved().rewardProgress.rewardCounter, 6);
    EXPECT_EQ(Saved().rewardProgress.lastReward, "2026-12-25T21:51:39Z");
}

TEST_F(DailyRewardTest, TheCountdownRunsOnGameTimeAndStopsAtZero) {
    Construct();
    Press(reward->_claimButton.Get());
    EXPECT_FLOAT_EQ(reward->Timer(), 86400.0f);
    Steps(12, 0.25);
    // 12 steps of 0.25 s take 3 seconds off 86400. The claim has set the time scale back to 1, so
    // game time runs.
    EXPECT_FLOAT_EQ(reward->Timer(), 86397.0f);
    reward->_rewardTime = 2.0f;
    // One second before `now` with a period of two: not due yet, one second left to count.
    Saved().rewardProgress.lastReward = "2026-12-25T21:51:38Z";
    Construct();
    // Four seconds of game time against one second left, so the timer has to be held at zero
    // instead of going negative.
    Steps(16, 0.25);
    EXPECT_FLOAT_EQ(reward->Timer(), 0.0f);
    // A countdown that runs out does not open the panel by itself; that is decided in Construct.
    EXPECT_FALSE(PanelShown());
}

}  // namespace
}  // namespace menu_test
