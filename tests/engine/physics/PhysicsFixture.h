#pragma once
// Small physics worlds for the tests: boxes, movers and a component that records trigger callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/WorldFixture.h"

namespace physics_test {

// Appends "<event> <own entity> <other entity>" for every trigger callback it receives.
class TriggerLog final : public engine::Component {
public:
    std::vector<std::string>* out = nullptr;
    std::function<void(engine::Collider&)> onEnter;
    void OnTriggerEnter(engine::Collider& other) override {
        Write("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(engine::Collider& other) override { Write("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, engine::Collider& other) {
        if (out) out->push_back(std::string(what) + " " + Name() + " " + other.Name());
    }
};

// Runs a function in its OnFrame.
class FrameHook final : public engine::Component {
public:
    std::function<void()> run;
    void OnFrame() override {
        if (run) run();
    }
};

class PhysicsFixture : public testing_support::WorldFixture {
protected:
    engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Of(*world); }
    // A fresh, empty world (for table tests that build one world per case).
    void Reset() {
        world.reset();
        world = std::make_unique<engine::World>(clock);
    }

    engine::BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             bool isStatic = true) {
        engine::Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition(position);
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsStatic(isStatic);
        return box;
    }
    engine::BoxCollider* Trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        engine::BoxCollider* box = Box(name, position, size);
        box->SetIsTrigger(true);
        return box;
    }
    // A floor whose top face is at y = 0.
    engine::BoxCollider* Floor(float halfWidth = 20.0f) {
        return Box("Floor", {0, -0.5f, 0}, {2 * halfWidth, 1, 2 * halfWidth});
    }
    // A mover whose entity stands at `feet` (the capsule's bottom), radius 0.5 and height 2.
    engine::CharacterMover* Mover(const std::string& name, const glm::vec3& feet) {
        engine::Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition(feet);
        auto* mover = e->AddComponent<engine::CharacterMover>();
        mover->SetCenter({0, 1, 0});
        return mover;
    }
    glm::vec3 Feet(const engine::CharacterMover* mover) const {
        return mover->GetEntity().Transform().Position();
    }
};

}  // namespace physics_test
