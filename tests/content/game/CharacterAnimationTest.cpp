// The characters' animators in play: the player's Nibbet walks with footsteps and lands with a
// thump (the controller plays both), its model bobbing; an AI monster's model moves and lunges.
#include <gtest/gtest.h>

#include "content/game/CharacterAnimation.h"
#include "content/game/LevelTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/input/CharacterInputs.h"
#include "game/monster/BotAnimator.h"
#include "game/people/PeopleAnimator.h"
#include "game/player/Player.h"
#include "game/player/ThirdPersonController.h"
#include "support/GameFixture.h"

namespace {

class CharacterAnimationTest : public testing_support::GameFixture {
protected:
    // The floor is 1 thick and centred at -0.5, so its top lies at y = 0, the height at which the
    // player is placed. It reaches 30 each way, which leaves room for the walk.
    void SetUp() override {
        engine::Entity* floor = world->CreateEntity("Floor");
        floor->Transform().SetPosition({0, -0.5f, 0});
        auto* box = floor->AddComponent<engine::BoxCollider>();
        box->SetSize({60, 1, 60});
        box->SetIsStatic(true);
    }
};

TEST_F(CharacterAnimationTest, ThePlayerWalksWithFootstepsAndLandsWithAThump) {
    engine::Entity* e = LevelTemplates::PlayerTemplate()->Instantiate(*world, {0, 0, 0});
    auto* player = e->GetComponent<Player>();
    engine::Animator* animator = player->Animator();
    ASSERT_NE(animator, nullptr);
    // Controller and player must hold the same animator, or the states checked below would not be
    // the ones the controller drives.
    EXPECT_EQ(player->ThirdPersonController()->_animator.Get(), animator);
    EXPECT_FALSE(player->ThirdPersonController()->FootstepAudioClips.empty());
    EXPECT_TRUE(player->ThirdPersonController()->LandingAudioClip);
    int steps = 0, landings = 0;
    // Both listeners are attached before the first step, so the counts cover the whole run,
    // including the moment the player settles on the floor.
    animator->ClipEvent("OnFootstep").AddListener([&](const engine::AnimationEvent&) { ++steps; });
    animator->ClipEvent("OnLand").AddListener([&](const engine::AnimationEvent&) { ++landings; });
    engine::Entity& model = e->Transform().Find("NibbetModel")->GetEntity();
    auto* input = e->GetComponent<CharacterInputs>();

    Steps(30);
    EXPECT_TRUE(animator->IsInState("Idle"));
    input->MoveInput({0, 1});
    // The limits start crossed, so the first sample replaces both as long as it lies between -1
    // and 1.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 60; ++i) {
        Step();
        // The local height leaves out the movement of the player's root, so the spread comes from
        // the animation alone.
        lowest = std::min(lowest, model.Transform().LocalPosition().y);
        highest = std::max(highest, model.Transform().LocalPosition().y);
    }
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_GE(steps, 2);  // about one every CharacterAnimation::kStepSeconds
    EXPECT_LE(steps, 5);
    EXPECT_GT(highest - lowest, 0.04f);  // it bobs

    input->MoveInput({0, 0});
    Steps(60);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Settling and walking must not count as landings; the single one expected below can then only
    // come from the jump.
    EXPECT_EQ(landings, 0);
    input->JumpInput(true);
    // Long enough for the whole jump: rise, fall, the landing event and the return to Idle.
    Steps(90);
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(CharacterAnimationTest, MonstersAndHidersCarryAnimatorsWithTheirParameters) {
    engine::Entity* monster = LevelTemplates::AiMonsterTemplate(MonsterType::Crocodile)->Instantiate(*world);
    auto* bot = monster->GetComponent<BotAnimator>();
    ASSERT_TRUE(bot->_animator);
    engine::Entity& model = monster->Transform().Find("Model")->GetEntity();
    bot->PlayMove(8);
    Steps(10);
    EXPECT_TRUE(bot->_animator->IsInState("Move"));
    bot->PlayAttack();
    // Stops in the middle of the attack, while the model is still pushed forward.
    Steps(9);
    EXPECT_TRUE(bot->_animator->IsInState("Attack"));
    EXPECT_GT(model.Transform().LocalPosition().z, 0.2f);  // the lunge
    // No call is made in between: the attack has to run out and fall back to Move by itself.
    Steps(30);
    EXPECT_TRUE(bot->_animator->IsInState("Move"));
    bot->PlayIdle();
    Steps(2);
    EXPECT_TRUE(bot->_animator->IsInState("Idle"));

    engine::Entity* hider = LevelTemplates::PeopleTemplate()->Instantiate(*world, {5, 0.6f, 0});
    ASSERT_TRUE(hider->GetComponent<PeopleAnimator>()->_animator);

    // The hider's clips, on a model of its own (a live hider writes its agent's speed every frame).
    engine::Entity* body = world->CreateEntity("Body");
    // The child bears the same name that is handed to PeopleController below.
    world->CreateEntity("NibbetModel", body);
    auto* people = body->AddComponent<PeopleAnimator>();
    people->_animator =
        &CharacterAnimation::Add(*body, CharacterAnimation::PeopleController("NibbetModel", -0.6f));
    people->PlayMove(6);
    Steps(2);
    EXPECT_TRUE(people->_animator->IsInState("Walk"));
    people->StartJump(true);
    Steps(2);
    EXPECT_TRUE(people->_animator->IsInState("Jump"));
    people->StartJump(false);
    // The speed of 6 set earlier is cleared along with the jump; Idle is expected only once
    // neither holds.
    people->PlayMove(0);
    Steps(2);
    EXPECT_TRUE(people->_animator->IsInState("Idle"));
}

}  // namespace
