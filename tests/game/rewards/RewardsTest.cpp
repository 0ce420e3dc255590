// The in-level reward pieces: the chest counts in real time (also paused) and pays an item once,
// the cool-down resumes from its saved stamp, the safe pays once per level after a completed
// advert and saves, and the saved stamps read in either form.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Fakes.h"
#include "game/currency/CurrencyCounter.h"
#include "game/hud/HudFixture.h"
#include "game/persistence/UtcStamp.h"
#include "game/rewards/ClaimTimer.h"
#include "game/rewards/RewardSafe.h"
#include "game/rewards/TimerReward.h"
#include "game/rewards/TimerRewardItem.h"
#include "game/rules/Trigger.h"

namespace {

using engine::Entity;
using namespace std::chrono_literals;

class Rewards : public hud_test::HudFixture {
protected:
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const std::string& r : record) n += r == "sound " + name;
        return n;
    }
    std::string StoredProgress() const { return store->GetString("Progress", ""); }
};

// ---- the chest ----

class Chest : public Rewards {
protected:
    TimerReward* chest = nullptr;
    TimerRewardItem* item = nullptr;
    std::shared_ptr<CurrencyCounter> money = std::make_shared<CurrencyCounter>(100);
    std::shared_ptr<CurrencyCounter> flasks = std::make_shared<CurrencyCounter>(4);

    void MakeChest(int interval, RewardType type, int count) {
        Entity* e = world->CreateEntity("Chest");
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(2));
        box->SetIsTrigger(true);
        chest = e->AddComponent<TimerReward>();
        chest->_chestTrigger = e->AddComponent<Trigger>();
        Entity* panel = UiEntity("RewardPanel", nullptr);
        chest->_rewardPanel = panel;
        chest->_closeButton = NewButton("Close", panel);
        chest->_sprites = {{RewardType::Money, std::make_shared<engine::Sprite>("Coins")},
                           {RewardType::Flasks, std::make_shared<engine::Sprite>("Flasks")}};
        panel->SetActive(false);

        Entity* row = UiEntity("Item", panel);
        item = row->AddComponent<TimerRewardItem>();
        item->_rewardData = std::make_shared<TimerRewardData>(TimerRewardData{count, interval, type});
        item->_rewardText = NewLabel("Amount", row);
        item->_timerText = NewLabel("Time", UiEntity("TimeHolder", row));
        item->_rewardImage = UiEntity("Icon", row)->AddComponent<engine::Image>();
        item->_rewardButton = NewButton("Take", row);
        item->_rewardButton->GetEntity().SetActive(false);
        item->_timerReward = chest;
        item->Construct(money, flasks);
    }
    void RealSeconds(int seconds) { Steps(seconds * 4, 0.25); }
};

TEST_F(Chest, CountsRealSecondsWhilePausedAndPaysItsItemOnce) {
    MakeChest(120, RewardType::Flasks, 5);
    EXPECT_EQ(item->_rewardText->Text(), "5");
    EXPECT_EQ(item->_rewardImage->Sprite()->Name(), "Flasks");
    Step(0.25);                 // the chest's first frame starts its count
    world->SetTimeScale(0.0f);  // the chest counts on regardless
    RealSeconds(1);
    EXPECT_EQ(item->_timerText->Text(), "01:59");
    RealSeconds(59);
    EXPECT_EQ(chest->Timer(), 60.0f);
    EXPECT_EQ(item->_timerText->Text(), "01:00");
    EXPECT_FALSE(item->_rewardButton->GetEntity().ActiveSelf());
    RealSeconds(60);
    EXPECT_EQ(item->_timerText->Text(), "00:00");
    EXPECT_TRUE(item->IsActive());
    EXPECT_FALSE(item->_timerText->Transform().Parent()->GetEntity().ActiveSelf());
    EXPECT_TRUE(item->_rewardButton->GetEntity().ActiveSelf());

    int claims = 0;
    chest->OnClaim.Add([&] { ++claims; });
    record.clear();
    engine::Button* take = item->_rewardButton.Get();
    Press(take);
    item->Claim();  // again before the component is gone: nothing more
    Step(0.25);
    EXPECT_EQ(flasks->Currency(), 9);
    EXPECT_EQ(money->Currency(), 100);
    EXPECT_EQ(Sounds("TakeCoin"), 2);  // the counter's and the chest's
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(take->Interactable());
    EXPECT_EQ(take->GetEntity().GetComponent<TimerRewardItem>(), nullptr);
    EXPECT_EQ(world->CreateEntity("probe")->GetComponentInChildren<TimerRewardItem>(), nullptr);
    RealSeconds(2);  // later ticks reach no removed item
    EXPECT_EQ(claims, 1);
}

TEST_F(Chest, TheTriggerOpensThePanelAndClosingItResumesAndSaves) {
    MakeChest(10, RewardType::Money, 50);
    Step();
    Entity* body = world->CreateEntity("Body");
    body->Transform().SetPosition({10, 0, 0});
    auto* box = body->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(0.5f));
    box->SetIsStatic(false);
    Step(0.02);
    body->Transform().SetPosition({0, 0, 0});
    Step(0.02);
    EXPECT_EQ(world->TimeScale(), 0.0f);
    EXPECT_TRUE(chest->_rewardPanel->ActiveSelf());
    Saved().keysCount = 42;  // anything in the record reaches the store when the panel closes
    Press(chest->_closeButton.Get());
    EXPECT_EQ(world->TimeScale(), 1.0f);
    EXPECT_FALSE(chest->_rewardPanel->ActiveSelf());
    EXPECT_NE(StoredProgress().find("\"keysCount\":42"), std::string::npos);
    chest->ForceSetTimer();
    EXPECT_EQ(chest->Timer(), 60.0f);
}

// ---- the cool-down ----

class CoolDown : public Rewards {
protected:
    ClaimTimer* timer = nullptr;
    const UtcStamp::TimePoint now =
        UtcStamp::TimePoint(std::chrono::sys_days{std::chrono::year{2026} / 12 / 26}) + 2h;

    void MakeTimer() {
        Entity* e = UiEntity("ClaimTimer", nullptr);
        timer = e->AddComponent<ClaimTimer>();
        timer->_timerSeconds = 60.0f;
        timer->_activeReward = UiEntity("Reward", e)->AddComponent<engine::Image>();
        timer->_activeTimer = UiEntity("Timer", e)->AddComponent<engine::Image>();
        timer->_timeText = NewLabel("Time", e);
        timer->_now = [this] { return now; };
        timer->_activeTimer->GetEntity().SetActive(false);  // the scene shows the reward
    }
    bool RewardShown() const { return timer->_activeReward->GetEntity().ActiveSelf(); }
    bool TimerShown() const { return timer->_activeTimer->GetEntity().ActiveSelf(); }
    void GameSeconds(int seconds) { Steps(seconds * 4, 0.25); }
};

TEST_F(CoolDown, ResumesFromTheStampTakenTwentySecondsAgo) {
    for (const std::string& stamp : {UtcStamp::Format(now - 20s), std::string("12/26/2026 1:59:40 AM"),
                                     std::string("26.12.2026 01:59:40")}) {
        Saved().rewardTimer = stamp;
        MakeTimer();
        timer->Construct();
        EXPECT_FALSE(RewardShown()) << stamp;
        EXPECT_TRUE(TimerShown());
        EXPECT_FLOAT_EQ(timer->Remaining(), 40.0f) << stamp;
        EXPECT_EQ(timer->_timeText->Text(), "00:40");
        EXPECT_FLOAT_EQ(timer->_activeTimer->FillAmount(), 40.0f / 60.0f);
        GameSeconds(39);
        EXPECT_FALSE(RewardShown());
        GameSeconds(2);
        EXPECT_TRUE(RewardShown()) << stamp;
        EXPECT_FALSE(TimerShown());
        EXPECT_FALSE(timer->IsCoolingDown());
        engine::Destroy(&timer->GetEntity());
    }
}

TEST_F(CoolDown, StandsStillWhilePausedAndOldOrUnreadableStampsCountAsAbsent) {
    struct Case {
        std::string stamp;
        bool warns;
    } cases[] = {{"", false},
                 {UtcStamp::Format(now - 600s), false},
                 {"not a time", true},
                 {"13/45/2026 9:00:00", true}};
    for (const Case& c : cases) {
        Saved().rewardTimer = c.stamp;
        MakeTimer();
        engine::LogCapture log;
        timer->Construct();
        EXPECT_TRUE(RewardShown()) << c.stamp;
        EXPECT_FALSE(timer->IsCoolingDown()) << c.stamp;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "cannot be read"), c.warns) << c.stamp;
        engine::Destroy(&timer->GetEntity());
    }
    Saved().rewardTimer = UtcStamp::Format(now - 50s);
    MakeTimer();
    timer->Construct();
    world->SetTimeScale(0.0f);
    GameSeconds(30);
    EXPECT_FLOAT_EQ(timer->Remaining(), 10.0f);
}

TEST_F(CoolDown, TakingTheRewardStampsTheRecordInMemoryAndAFutureStampKeepsTheFillInRange) {
    MakeTimer();
    const std::string before = StoredProgress();
    timer->GetReward();
    EXPECT_EQ(Saved().rewardTimer, "2026-12-26T02:00:00Z");
    EXPECT_EQ(StoredProgress(), before);  // not saved by the widget
    EXPECT_FALSE(RewardShown());
    EXPECT_FLOAT_EQ(timer->Remaining(), 60.0f);
    timer->ResetTimer();
    EXPECT_TRUE(RewardShown());
    EXPECT_FALSE(timer->IsCoolingDown());
    engine::Destroy(&timer->GetEntity());

    Saved().rewardTimer = UtcStamp::Format(now + 30s);  // a clock set back since
    MakeTimer();
    timer->Construct();
    EXPECT_FLOAT_EQ(timer->Remaining(), 90.0f);
    EXPECT_FLOAT_EQ(timer->_activeTimer->FillAmount(), 1.0f);
}

// ---- the safe ----

class Safe : public Rewards {
protected:
    RewardSafe* safe = nullptr;
    std::shared_ptr<CurrencyCounter> money = std::make_shared<CurrencyCounter>(1000);
    std::shared_ptr<CurrencyCounter> flasks = std::make_shared<CurrencyCounter>(3);

    void SetUp() override {
        Rewards::SetUp();
        Entity* e = world->CreateEntity("Safe");
        safe = e->AddComponent<RewardSafe>();
        Entity* panel = UiEntity("SafePanel", nullptr);
        safe->_rewardPanel = panel;
        safe->_claim = NewButton("Claim", panel);
        safe->_close = NewButton("Close", panel);
        safe->_rewardText = NewLabel("Reward", panel);
        safe->_flaskRewardText = NewLabel("FlaskReward", panel);
        safe->_reward = 300;
        safe->_flaskReward = 2;
        panel->SetActive(false);
    }
};

TEST_F(Safe, PaysBothAfterACompletedAdvertSavesAndStaysShut) {
    safe->Construct(money, flasks);
    EXPECT_EQ(safe->_rewardText->Text(), "+ 300 $");
    EXPECT_EQ(safe->_flaskRewardText->Text(), "+ 2");
    int claimed = 0;
    safe->OnClaimEvent.AddListener([&] { ++claimed; });

    safe->ShowRewardPanel();
    EXPECT_EQ(world->TimeScale(), 0.0f);
    ads->rewardedScript = {engine::RewardedOutcome::ClosedEarly};
    Press(safe->_claim.Get());  // closed early: nothing paid, the panel stays
    EXPECT_EQ(money->Currency(), 1000);
    EXPECT_TRUE(safe->_rewardPanel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 1.0f);

    Press(safe->_claim.Get());
    EXPECT_EQ(money->Currency(), 1300);
    EXPECT_EQ(flasks->Currency(), 5);
    EXPECT_EQ(Saved().softCurrency, 1300);
    EXPECT_EQ(Saved().hardCurrency, 5);
    EXPECT_NE(StoredProgress().find("\"softCurrency\":1300"), std::string::npos);
    EXPECT_NE(StoredProgress().find("\"hardCurrency\":5"), std::string::npos);
    EXPECT_FALSE(safe->_rewardPanel->ActiveSelf());
    EXPECT_EQ(claimed, 1);

    safe->ShowRewardPanel();  // shut for the rest of the level
    EXPECT_FALSE(safe->_rewardPanel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 1.0f);
    safe->OnClaim();  // a late second advert pays nothing either
    EXPECT_EQ(money->Currency(), 1300);
    EXPECT_EQ(claimed, 1);
}

TEST_F(Safe, ASafeNeverSetUpPaysNothingAndStaysOpenable) {
    engine::LogCapture log;
    safe->OnClaim();
    EXPECT_FALSE(safe->IsOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "never set up"));
    safe->ShowRewardPanel();
    EXPECT_TRUE(safe->_rewardPanel->ActiveSelf());
    safe->Close();
    EXPECT_FALSE(safe->_rewardPanel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 1.0f);
}

// ---- the stamps ----

TEST(UtcStampText, WritesIsoAndReadsEitherForm) {
    using std::chrono::sys_days;
    using std::chrono::year;
    const UtcStamp::TimePoint t = UtcStamp::TimePoint(sys_days{year{2026} / 12 / 25}) + 21h + 51min + 39s;
    EXPECT_EQ(UtcStamp::Format(t), "2026-12-25T21:51:39Z");
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"2026-12-25T21:51:39Z", true},
        {"2026-12-25T21:51:39.250Z", true},
        {"2026-12-25T21:51:39+00:00", true},
        {"12/25/2026 9:51:39 PM", true},
        {"25.12.2026 21:51:39", true},
        {"25/12/2026 21:51:39", true},
        {"2026-12-25T21:51:39", false},
        {"2026-02-30T10:00:00Z", false},
        {"12/25/2026 13:51:39 PM", false},
        {"25/12/2026 25:00:00", false},
        {"", false},
        {"yesterday", false},
        {"25.12.2026", false},
        {"99999-12-25T21:51:39Z", false},
    };
    for (const Case& c : cases) {
        const auto parsed = UtcStamp::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        if (c.valid && parsed) {
            EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(*parsed), t) << c.text;
        }
    }
    EXPECT_EQ(UtcStamp::Parse("12/25/2026 12:00:00 AM").value(),
              UtcStamp::TimePoint(sys_days{year{2026} / 12 / 25}));
    EXPECT_FLOAT_EQ(UtcStamp::SecondsSince("2026-12-25T21:51:09Z", t, "test"), 30.0f);
    EXPECT_FLOAT_EQ(UtcStamp::SecondsSince("", t, "test"), 0.0f);
}

}  // namespace
