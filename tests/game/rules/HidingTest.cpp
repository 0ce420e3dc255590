// Hiding counted by reasons: hiding places, the invisibility booster and several colliders overlap
// in any order, and the hider returns to its own layer only when the last reason ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/rules/Booster.h"
#include "game/rules/HidePlace.h"
#include "game/rules/Hider.h"
#include "game/rules/RulesFixture.h"

namespace {

using Record = std::vector<std::string>;

class HidingTest : public rules_test::RulesFixture {
protected:
    Record out;
    engine::Entity* nibbet = nullptr;
    Hider* hider = nullptr;
    Booster* invisible = nullptr;

    void SetUp() override {
        RulesFixture::SetUp();
        Box("Bush", {0, 0, 0}, true, 2.0f)->GetEntity().AddComponent<HidePlace>();
        nibbet = Body("Nibbet", {10, 0, 0}, true);
        hider = nibbet->AddComponent<Hider>();
        hider->OnHide.AddListener([this] { out.push_back("hide"); });
        hider->OnShow.AddListener([this] { out.push_back("show"); });
        invisible = Invisibility("Potion");
        Step();
    }
    // An Invisible booster far from everything, driven by its calls alone.
    Booster* Invisibility(const std::string& name, float seconds = 100.0f) {
        auto* b = world->CreateEntity(name)->AddComponent<Booster>();
        b->Construct({0.0f, seconds, BoostType::Invisible});
        return b;
    }
    void Enter() {
        MoveTo(nibbet, {0, 0, 0});
        Step();
    }
    void Leave() {
        MoveTo(nibbet, {10, 0, 0});
        Step();
    }
    int Layer() const { return nibbet->Layer(); }
};

TEST_F(HidingTest, AHidingPlaceHidesWhileTheHiderIsInsideIt) {
    Enter();
    EXPECT_EQ(Layer(), Layers::Hide);
    Leave();
    EXPECT_EQ(Layer(), Layers::Hider);
    EXPECT_EQ(out, (Record{"hide", "show"}));
}

TEST_F(HidingTest, OverlappingReasonsEndOnlyWithTheLast) {
    // The steps of each order: e = enter the bush, l = leave it, i = invisibility starts, s = it ends.
    for (const std::string order : {"eisl", "eils", "iels", "iesl"}) {
        SCOPED_TRACE(order);
        out.clear();
        std::vector<int> layers;
        for (char step : order) {
            if (step == 'e') Enter();
            if (step == 'l') Leave();
            if (step == 'i') invisible->ApplyBooster();
            if (step == 's') invisible->ResetBooster();
            layers.push_back(Layer());
        }
        EXPECT_EQ(layers, (std::vector<int>{Layers::Hide, Layers::Hide, Layers::Hide, Layers::Hider}));
        EXPECT_EQ(out, (Record{"hide", "show"}));
        EXPECT_FALSE(hider->IsHidden());
    }
}

TEST_F(HidingTest, AReappliedBoosterIsOneReasonAndASecondBoosterAnother) {
    invisible->ApplyBooster();
    invisible->ApplyBooster();  // a restart: two apply events, one stop event at the end
    EXPECT_EQ(hider->HideReasons(), 1);
    Booster* second = Invisibility("Potion2");
    Step();
    second->ApplyBooster();
    invisible->ResetBooster();
    EXPECT_EQ(Layer(), Layers::Hide);
    second->ResetBooster();
    EXPECT_EQ(Layer(), Layers::Hider);
    second->ResetBooster();  // an extra stop never lifts a reason it did not count
    EXPECT_EQ(hider->HideReasons(), 0);
}

TEST_F(HidingTest, OtherBoostsAndUnbalancedShowsChangeNothing) {
    auto* speed = world->CreateEntity("Speed")->AddComponent<Booster>();
    speed->Construct({9.0f, 1.0f, BoostType::Speed});
    Step();
    speed->ApplyBooster();
    EXPECT_EQ(Layer(), Layers::Hider);
    hider->Show();
    EXPECT_EQ(Layer(), Layers::Hider);
    EXPECT_TRUE(out.empty());
    Enter();  // the stray show above left no debt behind
    EXPECT_EQ(Layer(), Layers::Hide);
}

TEST_F(HidingTest, AHiderWithTwoCollidersComesOutWhenTheLastLeaves) {
    engine::Entity* body = world->CreateEntity("Twin");
    body->Transform().SetPosition({10, 0, 5});
    body->SetLayer(Layers::Hider);
    for (float x : {-0.3f, 0.3f}) {
        auto* part = body->AddComponent<engine::BoxCollider>();
        part->SetSize(glm::vec3(0.4f));
        part->SetCenter({x, 0, 0});
    }
    auto* twin = body->AddComponent<Hider>();
    Step();
    MoveTo(body, {0, 0, 0});
    Step();
    EXPECT_EQ(twin->HideReasons(), 2);
    MoveTo(body, {1.0f, 0, 0});  // the bush ends at x = 1: one part is out, one still in
    Step();
    EXPECT_EQ(body->Layer(), Layers::Hide);
    MoveTo(body, {10, 0, 0});
    Step();
    EXPECT_EQ(body->Layer(), Layers::Hider);
}

TEST_F(HidingTest, AHiderCaughtInsideAHidingPlaceLeavesItCleanly) {
    Enter();
    nibbet->SetActive(false);  // caught: deactivated inside the bush
    EXPECT_EQ(Layer(), Layers::Hider);
    nibbet->SetActive(true);
    Step();
    EXPECT_EQ(Layer(), Layers::Hide);  // active again inside: it enters anew
}

TEST_F(HidingTest, ADestroyedHiderIsNeverCalledAndAGoneBoosterEndsItsReason) {
    invisible->ApplyBooster();
    world->Destroy(invisible);
    Step();
    Booster* other = Invisibility("Other");
    Step();
    other->ApplyBooster();  // the next booster event drops the gone booster's reason
    other->ResetBooster();
    EXPECT_EQ(Layer(), Layers::Hider);
    world->Destroy(nibbet);
    Step();
    other->ApplyBooster();  // no live Hider listens any more
    EXPECT_EQ(Booster::onApplyBoost->Count(), 0);
}

}  // namespace
