// Boosters: the pick-up, the static bus with its countdown on scaled time, restarts, the crystal's
// colour by kind, and the HUD's booster panel and icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/rules/BoostType.h"
#include "game/rules/Booster.h"
#include "game/rules/BoosterLook.h"
#include "game/rules/BoosterManager.h"
#include "game/rules/BoosterView.h"
#include "game/rules/RulesFixture.h"

namespace {

using Record = std::vector<std::string>;
constexpr double kFrame = 0.25;  // exact in binary, so the countdown's arithmetic is too

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

class BoosterTest : public rules_test::RulesFixture {
protected:
    Record bus;
    engine::Subscription apply, stop, timer;

    void SetUp() override {
        RulesFixture::SetUp();
        apply = Booster::onApplyBoost->Subscribe([this](float v, Booster& b) {
            bus.push_back("apply " + std::string(BoostTypeName(b.boosterType)) + " " + Num(v));
        });
        stop = Booster::onStopApplyBoost->Subscribe(
            [this](Booster& b) { bus.push_back("stop " + std::string(BoostTypeName(b.boosterType))); });
        timer = Booster::onBoostTimer->Subscribe([this](float left, float total, Booster&) {
            bus.push_back("timer " + Num(left) + "/" + Num(total));
        });
        Step(kFrame);
    }
    Booster* Make(BoostType type, float value, float seconds, const glm::vec3& at = {50, 0, 0}) {
        auto* b = Box(std::string(BoostTypeName(type)), at, true)->GetEntity().AddComponent<Booster>();
        b->Construct({value, seconds, type});
        return b;
    }
    Record Take() { return std::exchange(bus, {}); }
};

TEST_F(BoosterTest, ASpeedBoosterAnnouncesCountsDownOnEveryFrameThenStopsOnce) {
    Booster* speed = Make(BoostType::Speed, 9.0f, 5.0f);
    Step(kFrame);
    engine::LogCapture log;
    speed->ApplyBooster();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Booster ActivatedSpeed"));
    EXPECT_EQ(record, (Record{"sound TakeCoin"}));
    EXPECT_EQ(Take(), (Record{"apply Speed 9", "timer 4.75/5"}));  // the first tick in the pick-up's frame
    for (int frame = 1; frame < 20; ++frame) {
        Step(kFrame);
        EXPECT_EQ(Take(), (Record{"timer " + Num(5.0f - 0.25f * (frame + 1)) + "/5"})) << frame;
    }
    Step(kFrame);
    EXPECT_EQ(Take(), (Record{"stop Speed"}));
    EXPECT_FALSE(speed->IsRunning());
    Steps(4, kFrame);
    EXPECT_TRUE(Take().empty());
}

TEST_F(BoosterTest, TheCountdownStandsStillWhileTheGameIsPaused) {
    Booster* jump = Make(BoostType::Jump, 3.0f, 1.0f);
    Step(kFrame);
    jump->ApplyBooster();
    Take();
    world->SetTimeScale(0.0f);
    Steps(3, kFrame);
    EXPECT_EQ(Take(), (Record{"timer 0.75/1", "timer 0.75/1", "timer 0.75/1"}));
    world->SetTimeScale(1.0f);
    Steps(4, kFrame);
    EXPECT_EQ(Take(), (Record{"timer 0.5/1", "timer 0.25/1", "timer 0/1", "stop Jump"}));
}

TEST_F(BoosterTest, NoTimeMeansTheStopInTheSameCallWithoutATick) {
    for (float seconds : {0.0f, -1.0f}) {
        Booster* b = Make(BoostType::Invisible, 0.0f, seconds);
        Step(kFrame);
        b->ApplyBooster();
        EXPECT_EQ(Take(), (Record{"apply Invisible 0", "stop Invisible"})) << seconds;
        EXPECT_FALSE(b->IsRunning());
        Steps(2, kFrame);
        EXPECT_TRUE(Take().empty());
    }
}

TEST_F(BoosterTest, ARestartDropsTheRunningCountdownAndEndsWithOneStop) {
    Booster* b = Make(BoostType::Speed, 7.0f, 0.5f);
    Step(kFrame);
    b->ApplyBooster();
    Step(kFrame);
    b->ApplyBooster();
    EXPECT_EQ(Take(),
              (Record{"apply Speed 7", "timer 0.25/0.5", "timer 0/0.5", "apply Speed 7", "timer 0.25/0.5"}));
    Steps(4, kFrame);
    EXPECT_EQ(Take(), (Record{"timer 0/0.5", "stop Speed"}));
}

TEST_F(BoosterTest, ResetEndsTheEffectAtOnce) {
    Booster* b = Make(BoostType::Jump, 2.0f, 10.0f);
    Step(kFrame);
    b->ApplyBooster();
    b->ResetBooster();
    Steps(2, kFrame);
    EXPECT_EQ(Take(), (Record{"apply Jump 2", "timer 9.75/10", "stop Jump"}));
}

TEST_F(BoosterTest, ABoosterDestroyedWhileRunningRaisesNoStop) {
    Booster* b = Make(BoostType::Speed, 9.0f, 5.0f);
    Step(kFrame);
    b->ApplyBooster();
    Take();
    world->Destroy(&b->GetEntity());  // goes at the end of this frame, after one more tick
    Step(kFrame);
    EXPECT_EQ(Take(), (Record{"timer 4.5/5"}));
    Steps(3, kFrame);
    EXPECT_TRUE(Take().empty());
}

TEST_F(BoosterTest, OnlyThePlayersCharacterTakesIt) {
    auto* visible = world->CreateEntity("Visible");
    Booster* b = Make(BoostType::Speed, 9.0f, 1.0f, {0, 0, 0});
    visible->Transform().SetParent(&b->Transform());
    b->boosterObject = visible;
    int taken = 0;
    b->onTakeBooster.AddListener([&] { ++taken; });
    engine::Entity* people = Body("People", {10, 0, 0}, false);
    engine::Entity* monster = Body("Monster", {-10, 0, 0}, false);
    monster->SetLayer(Layers::Monster);
    engine::Entity* player = Body("Nibbet", {0, 10, 0}, true);
    Step(kFrame);
    MoveTo(people, {0, 0, 0});
    MoveTo(monster, {0, 0, 0});
    Step(kFrame);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(visible->ActiveSelf());
    MoveTo(player, {0, 0, 0});
    Step(kFrame);
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(visible->ActiveSelf());
    EXPECT_EQ(Take().front(), "apply Speed 9");
}

TEST_F(BoosterTest, ABoosterHidingItsOwnEntityStillEndsItsEffectAndFiresOnce) {
    Booster* b = Make(BoostType::Speed, 9.0f, 0.5f, {0, 0, 0});
    auto* part = world->CreateEntity("Model");
    part->Transform().SetParent(&b->Transform());
    b->boosterObject = &b->GetEntity();
    engine::Entity* player = Body("Nibbet", {0, 10, 0}, true);
    Step(kFrame);
    MoveTo(player, {0, 0, 0});
    Step(kFrame);
    EXPECT_FALSE(part->ActiveSelf());
    MoveTo(player, {0, 10, 0});
    Step(kFrame);
    MoveTo(player, {0, 0, 0});  // back through the spent booster: nothing fires
    Steps(3, kFrame);
    const Record events = Take();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "apply Speed 9");
    EXPECT_EQ(events.back(), "stop Speed");
    EXPECT_EQ(std::count(events.begin(), events.end(), "apply Speed 9"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "stop Speed"), 1);
}

TEST_F(BoosterTest, TheCrystalTakesTheColourOfItsBoostersKindAtItsFirstFrame) {
    const engine::MaterialRef unset =
        std::make_shared<engine::Material>(engine::Material{"Crystal", {1, 1, 1, 1}});
    auto crystalOf = [&](Booster* booster) {
        auto* crystal =
            world->CreateEntity("Crystal", &booster->GetEntity())->AddComponent<engine::MeshRenderer>();
        crystal->SetMaterial(unset);
        booster->GetEntity().AddComponent<BoosterLook>()->crystal = crystal;
        return crystal;
    };
    std::vector<engine::MeshRenderer*> crystals;
    for (int kind = 0; kind < kBoostTypeCount; ++kind)
        crystals.push_back(crystalOf(Make(static_cast<BoostType>(kind), 1.0f, 1.0f, {10.0f * kind, 0, 30})));
    engine::MeshRenderer* sameKind = crystalOf(Make(BoostType::Jump, 2.0f, 2.0f, {0, 0, 40}));
    Step(kFrame);
    for (int kind = 0; kind < kBoostTypeCount; ++kind)
        EXPECT_EQ(crystals[kind]->GetMaterial()->color, BoosterLook::BoostColor(static_cast<BoostType>(kind)))
            << kind;
    EXPECT_NE(BoosterLook::BoostColor(BoostType::Speed), BoosterLook::BoostColor(BoostType::Jump));
    EXPECT_LT(BoosterLook::BoostColor(BoostType::Invisible).a, 1.0f);  // see-through
    EXPECT_EQ(sameKind->GetMaterial(), crystals[static_cast<int>(BoostType::Jump)]->GetMaterial());

    // Without a booster beside it, the crystal keeps its look.
    auto* lone = world->CreateEntity("Lone")->AddComponent<engine::MeshRenderer>();
    lone->SetMaterial(unset);
    lone->GetEntity().AddComponent<BoosterLook>()->crystal = lone;
    Step(kFrame);
    EXPECT_EQ(lone->GetMaterial(), unset);
}

class BoosterPanelTest : public BoosterTest {
protected:
    BoosterManager* panel = nullptr;
    BoosterView* views[kBoostTypeCount] = {};
    engine::Image* images[kBoostTypeCount] = {};

    void SetUp() override {
        BoosterTest::SetUp();
        panel = world->CreateEntity("Boosters")->AddComponent<BoosterManager>();
        for (int t = 0; t < kBoostTypeCount; ++t) {
            engine::Entity* icon = world->CreateEntity("Icon", &panel->GetEntity());
            views[t] = icon->AddComponent<BoosterView>();
            views[t]->boosterType = static_cast<BoostType>(t);
            images[t] = icon->AddComponent<engine::Image>();
            views[t]->boosterImage = images[t];
            panel->boosterViews.emplace_back(views[t]);
        }
        Step(kFrame);
        for (auto* view : views) view->GetEntity().SetActive(false);
    }
    bool Shown(BoostType t) const {
        const int i = static_cast<int>(t);
        return views[i]->GetEntity().ActiveSelf() && images[i]->Enabled();
    }
    float Fill(BoostType t) const { return images[static_cast<int>(t)]->FillAmount(); }
};

TEST_F(BoosterPanelTest, EachKindDrivesOnlyItsOwnIcon) {
    Booster* speed = Make(BoostType::Speed, 9.0f, 1.0f);
    Booster* jump = Make(BoostType::Jump, 3.0f, 2.0f);
    Step(kFrame);
    speed->ApplyBooster();
    jump->ApplyBooster();
    EXPECT_TRUE(Shown(BoostType::Speed));
    EXPECT_TRUE(Shown(BoostType::Jump));
    EXPECT_FALSE(Shown(BoostType::Invisible));
    Step(kFrame);
    EXPECT_FLOAT_EQ(Fill(BoostType::Speed), 0.5f);
    EXPECT_FLOAT_EQ(Fill(BoostType::Jump), 0.75f);
    world->SetTimeScale(0.0f);
    Steps(2, kFrame);
    EXPECT_FLOAT_EQ(Fill(BoostType::Speed), 0.5f);  // paused: the icon keeps its fill
    world->SetTimeScale(1.0f);
    Steps(3, kFrame);
    EXPECT_FALSE(Shown(BoostType::Speed));
    EXPECT_FLOAT_EQ(Fill(BoostType::Speed), 1.0f);
    EXPECT_TRUE(Shown(BoostType::Jump));
}

TEST_F(BoosterPanelTest, TwoOfOneKindKeepTheIconUntilTheLastEnds) {
    Booster* shortOne = Make(BoostType::Invisible, 0.0f, 0.5f);
    Booster* longOne = Make(BoostType::Invisible, 0.0f, 2.0f);
    Step(kFrame);
    shortOne->ApplyBooster();
    longOne->ApplyBooster();
    Steps(3, kFrame);
    EXPECT_TRUE(Shown(BoostType::Invisible));
    Steps(6, kFrame);
    EXPECT_FALSE(Shown(BoostType::Invisible));
}

TEST_F(BoosterPanelTest, APanelWithoutAnIconForAKindSaysSoAndCarriesOn) {
    panel->boosterViews.pop_back();  // no Invisible icon
    Booster* b = Make(BoostType::Invisible, 0.0f, 0.25f);
    Step(kFrame);
    engine::LogCapture log;
    b->ApplyBooster();
    Steps(2, kFrame);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Invisible"));
    EXPECT_EQ(Take().back(), "stop Invisible");
}

}  // namespace
