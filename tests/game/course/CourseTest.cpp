// The course pieces: a coin pays on every entry, the keys gate, the clock, the final checkpoint.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/course/BotFields.h"
#include "game/course/Checkpoint.h"
#include "game/course/CheckpointCounter.h"
#include "game/course/Coin.h"
#include "game/course/GameTimer.h"
#include "game/course/KeysChecker.h"
#include "game/course/LeaderbordTrigger.h"
#include "game/currency/CurrencyCounter.h"
#include "game/hud/HudFixture.h"

namespace {

using engine::Entity;

// Puts the course pieces into a physics world and checks what they pay, show or raise. Coins and
// checkpoints are trigger volumes at x = 5, and a body is set into them and back to the origin,
// with physics steps in between so that entries are noticed. The other pieces are called directly.
// They get what they need through Construct or through fields set beforehand, and are judged by
// their label, their events or the time scale.
class Course : public hud_test::HudFixture {
protected:
    Entity* Volume(const char* name) {
        Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition({5, 0, 0});
        auto* box = e->AddComponent<engine::BoxCollider>();
        // Two units wide around x = 5, the box reaches from 4 to 6, well clear of the half-unit
        // body waiting at the origin.
        box->SetSize(glm::vec3(2));
        box->SetIsTrigger(true);
        return e;
    }
    Entity* Body() {
        Entity* e = world->CreateEntity("Body");
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(0.5f));
        box->SetIsStatic(false);
        return e;
    }
    void Walk(Entity* body, int times) {
        // One round is one entry. The steps spent outside matter as much as those inside: without
        // them physics would not see the body leave, and the next round would not count as a new
        // entry.
        for (int i = 0; i < times; ++i) {
            body->Transform().SetPosition({5, 0, 0});
            Steps(2, 0.02);
            body->Transform().SetPosition({0, 0, 0});
            Steps(2, 0.02);
        }
    }
};

TEST_F(Course, ACoinPaysOnEveryEntryAndWithoutACounterNothing) {
    Entity* e = Volume("Coin");
    auto* coin = e->AddComponent<Coin>();
    coin->_currencyCount = 3;
    coin->_coinObject = world->CreateEntity("Visible", e);
    auto money = std::make_shared<CurrencyCounter>(10);
    int taken = 0;
    coin->Construct(money, [&] { ++taken; });
    Entity* body = Body();
    Walk(body, 2);
    // Starts at 10 and gains 3 on each of two entries: 16.
    EXPECT_EQ(money->Currency(), 16);
    EXPECT_EQ(taken, 2);
    // Taking the coin leaves it active; switched off, it could not have paid the second time.
    EXPECT_TRUE(coin->GetEntity().ActiveSelf());
    EXPECT_NE(coin->_coinObject->Transform().EulerAngles().y, 0.0f);  // it spins

    auto* unset = Volume("Coin2")->AddComponent<Coin>();
    int raised = 0;
    unset->OnTakeCoin.AddListener([&] { ++raised; });
    // Both coins lie at the same place, so the first is switched off and the walk meets only the
    // one never constructed.
    coin->GetEntity().SetActive(false);
    engine::LogCapture log;
    Walk(body, 1);
    // Without a counter the entry ends in a warning, and the event is held back too, so listeners
    // don't hear of a coin that paid nothing.
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no currency counter"));
}

TEST_F(Course, KeysCheckerShowsTheSavedKeysAndOpensWithEnough) {
    // Having exactly the required number opens the gate, and a surplus is shown as it is: 7/5, not
    // 5/5.
    struct Case {
        int saved, required;
        const char* text;
        bool opens;
    } cases[] = {{7, 5, "7/5", true}, {5, 5, "5/5", true}, {2, 5, "2/5", false}};
    for (const Case& c : cases) {
        // The saved record has to be set before CheckKeys, which takes the number of keys from
        // there.
        Saved().keysCount = c.saved;
        auto* checker = world->CreateEntity("Gate")->AddComponent<KeysChecker>();
        checker->_requireKeys = c.required;
        checker->_keysCounterText = NewLabel("Count", &checker->GetEntity());
        bool opened = false;
        checker->OnKeysCollected.AddListener([&] { opened = true; });
        checker->CheckKeys();
        EXPECT_EQ(checker->_keysCounterText->Text(), c.text);
        EXPECT_EQ(opened, c.opens) << c.text;
    }
}

TEST_F(Course, GameTimerCountsUpFromItsStartUntilStopped) {
    auto* timer = world->CreateEntity("Clock")->AddComponent<GameTimer>();
    timer->_timerText = NewLabel("Time", &timer->GetEntity());
    Steps(10);
    EXPECT_FALSE(timer->IsTicking());  // never set up: never ticks
    EXPECT_EQ(timer->GameTime(), 0.0f);
    // Counting starts at the given value, and the label is filled at once: 65 s reads 01:05 before
    // a single step.
    timer->Construct(65.0f);
    EXPECT_EQ(timer->_timerText->Text(), "01:05");
    Steps(60);
    EXPECT_EQ(timer->_timerText->Text(), "01:06");
    timer->StopTimer();
    const float stopped = timer->GameTime();
    Steps(120);
    EXPECT_EQ(timer->GameTime(), stopped);
}

TEST_F(Course, TheFinalCheckpointFillsItsCounterAndAPlainOneDoesNothing) {
    Entity* e = Volume("Finish");
    auto* final = e->AddComponent<FinalCheckPoint>();
    auto* counter = world->CreateEntity("Counter")->AddComponent<CheckpointCounter>();
    counter->_counter = NewLabel("Text", &counter->GetEntity());
    // Starts at 1 of 4, and one plain step makes it 2/4. The final checkpoint must then jump to
    // 4/4, where merely adding one would give 3/4.
    counter->Construct(1, 4, nullptr);
    counter->AddCheckpoint();
    EXPECT_EQ(counter->_counter->Text(), "2/4");
    final->_counter = counter;
    int triggered = 0;
    final->OnTrigger.AddListener([&] { ++triggered; });
    Entity* plainVolume = Volume("Checkpoint");
    // Ten units along z keep this volume away from the finish, so the body enters one at a time.
    plainVolume->Transform().SetPosition({5, 0, 10});
    auto* plain = plainVolume->AddComponent<Checkpoint>();
    int plainTriggered = 0;
    plain->OnTrigger.AddListener([&] { ++plainTriggered; });
    Entity* body = Body();
    Walk(body, 1);
    body->Transform().SetPosition({5, 0, 10});
    Steps(2, 0.02);
    EXPECT_EQ(triggered, 1);
    // The body did enter the plain volume, yet even its own event stays silent.
    EXPECT_EQ(plainTriggered, 0);
    EXPECT_EQ(counter->_counter->Text(), "4/4");
}

TEST_F(Course, LeaderboardPausesAndResumes) {
    auto* board = world->CreateEntity("Board")->AddComponent<LeaderbordTrigger>();
    board->OpenLeaderboard();
    EXPECT_EQ(world->TimeScale(), 0.0f);
    board->CloseLeaderboard();
    EXPECT_EQ(world->TimeScale(), 1.0f);
    auto* decorator = world->CreateEntity("Bot")->AddComponent<BotAI::BotDecorator>();
    decorator->SetSpeedFactor(1.5f);
    EXPECT_EQ(decorator->speedFactor, 1.5f);
}

}  // namespace
