#pragma once
// A running composition root and a player's character standing on a floor: a real capsule mover,
// its input holder, the controller with its camera target, and an animator with the five
// parameters the controller drives.
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "game/input/CharacterInputs.h"
#include "game/player/ThirdPersonController.h"
#include "game/rules/Booster.h"
#include "support/SoundingRootFixture.h"

namespace player_test {

class PlayerFixture : public testing_support::SoundingRootFixture {
protected:
    engine::Entity* character = nullptr;
    engine::CharacterMover* mover = nullptr;
    CharacterInputs* input = nullptr;
    ThirdPersonController* controller = nullptr;
    engine::Entity* cameraTarget = nullptr;
    engine::Animator* animator = nullptr;

    void SetUp() override {
        SoundingRootFixture::SetUp();
        Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    }

    engine::BoxCollider* Box(const std::string& name, glm::vec3 centre, glm::vec3 size, int layer = 0) {
        engine::Entity* e = world->CreateEntity(name);
        e->SetLayer(layer);
        e->Transform().SetPosition(centre);
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsStatic(true);
        return box;
    }

    // The character with its feet at `feet`, not yet run.
    void MakeCharacter(glm::vec3 feet = {0, 0, 0}) {
        character = world->CreateEntity("Nibbet");
        character->SetTag("Player");
        character->SetLayer(9);
        character->Transform().SetPosition(feet);
        mover = character->AddComponent<engine::CharacterMover>();
        mover->SetRadius(0.3f);
        mover->SetHeight(1.0f);
        mover->SetCenter({0, 0.5f, 0});
        input = character->AddComponent<CharacterInputs>();
        cameraTarget = world->CreateEntity("CameraTarget", character);
        cameraTarget->Transform().SetLocalPosition({0, 0.8f, 0});
        engine::Entity* model = world->CreateEntity("Model", character);
        animator = model->AddComponent<engine::Animator>();
        auto graph = std::make_shared<engine::AnimatorController>();
        graph->AddFloat("Speed")
            .AddBool("Grounded")
            .AddBool("Jump")
            .AddBool("FreeFall")
            .AddFloat("MotionSpeed");
        animator->SetController(graph);
        controller = character->AddComponent<ThirdPersonController>();
        controller->CameraTarget = cameraTarget;
        controller->_animator = animator;
    }

    // Made and run until it has stood on the floor past the jump timeout.
    void MakeSettledCharacter(glm::vec3 feet = {0, 0, 0}) {
        MakeCharacter(feet);
        Steps(40);
        record.clear();
    }

    float Y() const { return character->Transform().Position().y; }
    glm::vec3 Position() const { return character->Transform().Position(); }

    engine::Entity* MakeBooster(BoostType type, float value, float time) {
        engine::Entity* e = world->CreateEntity(std::string("Booster ") + std::string(BoostTypeName(type)));
        auto* booster = e->AddComponent<Booster>();
        booster->Construct(BoostConfigData{value, time, type});
        return e;
    }
};

}  // namespace player_test
