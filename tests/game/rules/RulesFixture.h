#pragma once
// The sounding composition root with one fixed step per frame, and small builders for trigger
// volumes and hiders.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/game/Layers.h"
#include "support/SoundingRootFixture.h"

namespace rules_test {

class RulesFixture : public testing_support::SoundingRootFixture {
protected:
    // One fixed step per frame by default, so every frame runs the trigger pass.
    static constexpr double kFixedStep = 0.02;
    void Step(double dt = kFixedStep) { WorldFixture::Step(dt); }
    void Steps(int n, double dt = kFixedStep) { WorldFixture::Steps(n, dt); }

    // The world goes first, so its teardown runs while the test's records still exist.
    void TearDown() override { world.reset(); }

    // A box of size `size` at `position`; a trigger volume when `isTrigger`.
    engine::BoxCollider* Box(const std::string& name, const glm::vec3& position, bool isTrigger,
                             float size = 1.0f) {
        engine::Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition(position);
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(size));
        box->SetIsTrigger(isTrigger);
        box->SetIsStatic(isTrigger);
        return box;
    }
    // A moving box on the hiders' layer, tagged as the player's when `isPlayer`.
    engine::Entity* Body(const std::string& name, const glm::vec3& position, bool isPlayer) {
        engine::Entity* e = &Box(name, position, false, 0.5f)->GetEntity();
        e->SetLayer(Layers::Hider);
        if (isPlayer) e->SetTag(Tags::Player);
        return e;
    }
    static void MoveTo(engine::Entity* e, const glm::vec3& position) { e->Transform().SetPosition(position); }
};

}  // namespace rules_test
