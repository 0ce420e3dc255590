#pragma once
// Small nav-mesh levels for the computer hiders: a hider built like its template (agent with its
// entity at the middle of a 2 m capsule, a PeopleDie, an animator with the hider's parameters),
// points, hiding places and a monster that stands where it is put (its AI is not constructed).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/game/Layers.h"
#include "game/game/PointList.h"
#include "game/monster/EnemyBehavior.h"
#include "game/people/People.h"
#include "game/people/PeopleAnimator.h"
#include "game/rules/Counter.h"
#include "game/rules/PeopleDie.h"

namespace people_test {

// A 20 x 20 floor.
inline std::shared_ptr<engine::NavMeshData> Floor() {
    engine::NavMeshBuildSource s;
    nav_test::AddFloor(s, -10, -10, 10, 10);
    return nav_test::Bake(s);
}

// The floor and, 3 m beyond its +x edge, an island that nothing connects.
inline std::shared_ptr<engine::NavMeshData> FloorAndIsland() {
    engine::NavMeshBuildSource s;
    nav_test::AddFloor(s, -10, -10, 10, 10);
    nav_test::AddFloor(s, 13, -3, 19, 3);
    return nav_test::Bake(s);
}

class PeopleWorld : public nav_test::NavWorld {
protected:
    std::shared_ptr<Counter> keys = std::make_shared<Counter>(0, 3);

    void SetUp() override { engine::Random::Seed(7); }

    PointList Points(std::initializer_list<glm::vec3> positions, const char* name = "Point") {
        PointList list;
        for (const glm::vec3& p : positions) {
            engine::Entity* e = world->CreateEntity(name);
            e->Transform().SetPosition(p);
            list.emplace_back(e);
        }
        return list;
    }

    // A hider whose feet stand at `feet`, not yet constructed.
    People* MakeHider(const glm::vec3& feet) {
        engine::Entity* e = world->CreateEntity("People");
        e->SetLayer(Layers::Hider);
        e->Transform().SetPosition(feet + glm::vec3(0, 1, 0));
        auto* capsule = e->AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(2);
        capsule->SetRadius(0.4f);
        auto* agent = e->AddComponent<engine::NavAgent>();
        agent->SetBaseOffset(1);
        agent->SetRadius(0.4f);
        agent->SetAcceleration(40);
        agent->SetAngularSpeed(720);
        auto* animator = e->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddFloat("Speed").AddBool("Jump").AddBool("Land").AddState("Move", nullptr);
        animator->SetController(controller);
        auto* peopleAnimator = e->AddComponent<PeopleAnimator>();
        peopleAnimator->_animator = animator;
        auto* die = e->AddComponent<PeopleDie>();
        auto* people = e->AddComponent<People>();
        people->_agent = agent;
        people->_die = die;
        people->_capsuleCollider = capsule;
        people->_peopleAnimator = peopleAnimator;
        people->_speedEps = 0.3f;
        people->_safeDistance = 4;
        return people;
    }

    People* Hider(const glm::vec3& feet, const PointList& route, const PointList& places = {}, int start = 0,
                  int priority = 0) {
        People* people = MakeHider(feet);
        people->Construct(route, places, keys, start, priority);
        return people;
    }

    // A monster standing at `feet`: its agent gives it a capsule on the monster layer.
    EnemyBehavior* Monster(const glm::vec3& feet) {
        engine::Entity* e = world->CreateEntity("Monster");
        e->SetLayer(Layers::Monster);
        e->Transform().SetPosition(feet);
        auto* monster = e->AddComponent<EnemyBehavior>();
        monster->Agent = e->AddComponent<engine::NavAgent>();
        return monster;
    }

    static glm::vec3 Feet(const People& people) { return people.Transform().Position() - glm::vec3(0, 1, 0); }
    static engine::Animator& AnimatorOf(const People& people) {
        return *people.GetEntity().GetComponent<engine::Animator>();
    }
    static engine::NavAgent& AgentOf(const People& people) { return *people._agent; }
};

}  // namespace people_test
