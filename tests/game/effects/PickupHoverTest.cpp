// A pick-up's hover: its model turns and bobs within its place on scaled time, the pick-up's root
// (its trigger volume) stays, and a paused game holds it still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "game/effects/PickupHover.h"
#include "support/WorldFixture.h"

namespace {

class PickupHoverTest : public testing_support::WorldFixture {
protected:
    // A pick-up's root at `at` with its hovering model half a metre up.
    engine::Entity* Pickup(glm::vec3 at) {
        engine::Entity* pickup = world->CreateEntity("Key");
        pickup->Transform().SetPosition(at);
        engine::Entity* hovering = world->CreateEntity("Model", pickup);
        hovering->Transform().SetLocalPosition({0, 0.5f, 0});
        hovering->AddComponent<PickupHover>();
        return hovering;
    }

    engine::Entity* model = Pickup({3, 0, 5});
    engine::Entity* root = &model->Transform().Parent()->GetEntity();

    void SetUp() override { Step(); }
};

TEST_F(PickupHoverTest, TheModelTurnsAndBobsAboutItsPlaceWhileTheRootStays) {
    const glm::quat turn = model->Transform().Rotation();
    float low = 10, high = -10;
    for (int i = 0; i < 120; ++i) {  // two seconds: more than one bob
        Step();
        const glm::vec3 local = model->Transform().LocalPosition();
        EXPECT_EQ(glm::vec2(local.x, local.z), glm::vec2(0, 0));
        low = std::min(low, local.y);
        high = std::max(high, local.y);
    }
    EXPECT_NEAR(high, 0.5f + PickupHover::kBobHeight, 0.01f);
    EXPECT_NEAR(low, 0.5f - PickupHover::kBobHeight, 0.01f);
    EXPECT_LT(std::abs(glm::dot(turn, model->Transform().Rotation())), 0.99f) << "it does not turn";
    EXPECT_EQ(root->Transform().Position(), glm::vec3(3, 0, 5)) << "the volume moved";
}

TEST_F(PickupHoverTest, APausedGameHoldsItStill) {
    Steps(10);
    world->SetTimeScale(0.0f);
    const glm::vec3 at = model->Transform().LocalPosition();
    const glm::quat turn = model->Transform().LocalRotation();
    Steps(30);
    EXPECT_EQ(model->Transform().LocalPosition(), at);
    EXPECT_EQ(model->Transform().LocalRotation(), turn);
    world->SetTimeScale(1.0f);
    Steps(10);
    EXPECT_NE(model->Transform().LocalPosition(), at);
}

TEST_F(PickupHoverTest, PickUpsInARowDoNotBobInStep) {
    engine::Entity* first = Pickup({10, 0, 5});
    engine::Entity* second = Pickup({12, 0, 5});
    Steps(20);
    EXPECT_GT(std::abs(first->Transform().LocalPosition().y - second->Transform().LocalPosition().y), 0.01f);
}

}  // namespace
