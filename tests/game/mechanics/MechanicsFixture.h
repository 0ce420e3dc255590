#pragma once
// A floor, trigger volumes and characters (a capsule mover with the player's controller) that tests
// walk in and out of volumes by placing them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "game/input/CharacterInputs.h"
#include "game/player/ThirdPersonController.h"
#include "support/WorldFixture.h"

namespace mechanics_test {

constexpr double kStep = 0.02;  // one fixed step per frame

class MechanicsFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        engine::Entity* floor = world->CreateEntity("Floor");
        floor->Transform().SetPosition({0, -0.5f, 0});
        auto* box = floor->AddComponent<engine::BoxCollider>();
        box->SetSize({200, 1, 200});
        box->SetIsStatic(true);
    }
    // A 4 m trigger volume standing on the floor at `at`.
    engine::Entity* Volume(const std::string& name, glm::vec3 at) {
        engine::Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition(at);
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(4));
        box->SetCenter({0, 2, 0});
        box->SetIsTrigger(true);
        return e;
    }
    // A character with its feet at `at`; with `controller` it also carries the player's controller.
    engine::Entity* Character(const std::string& name, glm::vec3 at, bool controller = true,
                              const char* tag = "Player") {
        engine::Entity* e = world->CreateEntity(name);
        e->SetTag(tag);
        e->Transform().SetPosition(at);
        auto* mover = e->AddComponent<engine::CharacterMover>();
        mover->SetRadius(0.3f);
        mover->SetHeight(1.0f);
        mover->SetCenter({0, 0.5f, 0});
        if (controller) {
            e->AddComponent<CharacterInputs>();
            e->AddComponent<ThirdPersonController>();
        }
        return e;
    }
    // A plain body of 0.5 m.
    engine::Entity* Body(const std::string& name, glm::vec3 at) {
        engine::Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition(at);
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(0.5f));
        box->SetCenter({0, 0.25f, 0});
        box->SetIsStatic(false);
        return e;
    }
    static void Place(engine::Entity* e, glm::vec3 at) { e->Transform().SetPosition(at); }
    static float Jump(engine::Entity* e) {
        return e->GetComponent<ThirdPersonController>()->CurrentJumpHeight();
    }
    void Frame() { Step(kStep); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

}  // namespace mechanics_test
