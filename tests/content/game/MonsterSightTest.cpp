// The templates under the monster's senses: a computer hider standing in front of any AI monster,
// the smallest included, notices it along its facing ray, and the monster sees the hider; hidden,
// the hider is out of sight; seen, it is run down (the monster never steps aside for its prey).
#include <gtest/gtest.h>

#include <memory>

#include "content/game/LevelTemplates.h"
#include "content/scenes/LevelScenes.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavTestScene.h"
#include "game/game/Layers.h"
#include "game/monster/EnemyBehavior.h"
#include "game/monster/EnemyData.h"
#include "game/people/People.h"
#include "game/rules/BaseDie.h"
#include "game/rules/Counter.h"
#include "game/rules/Hider.h"
#include "support/GameFixture.h"

namespace {

class MonsterSight : public testing_support::GameFixture {
protected:
    std::shared_ptr<Counter> keys = std::make_shared<Counter>(0, 5);
    std::shared_ptr<Counter> hiders = std::make_shared<Counter>(20, 20);

    void SetUp() override {
        engine::NavMeshBuildSource source;
        nav_test::AddFloor(source, -15, -15, 15, 15);
        engine::NavMeshSettings hider, monster;
        hider.agentTypeId = LevelScenes::HiderAgentType;
        monster.agentTypeId = LevelScenes::MonsterAgentType;
        monster.agentRadius = 0.7f;
        monster.agentHeight = 2.4f;
        world->CreateEntity("NavSurface")
            ->AddComponent<engine::NavMeshSurface>()
            ->Construct({nav_test::Bake(source, hider), nav_test::Bake(source, monster)});
    }

    // A computer hider at the origin facing +z, on its own one-point route.
    People& Hider() {
        engine::Entity* e = LevelTemplates::PeopleTemplate()->Instantiate(*world, {0, 0.6f, 0});
        engine::Entity* spot = world->CreateEntity("Spot");
        auto* people = e->GetComponent<People>();
        people->Construct({engine::Ref<engine::Entity>(spot)}, {}, keys, 0, 0);
        people->Die()->Construct(hiders);
        return *people;
    }
    // The monster 5 m ahead of the hider, facing it, with the House level's senses.
    EnemyBehavior& Monster(MonsterType type, BaseDie& prey) {
        engine::Entity* e = LevelTemplates::AiMonsterTemplate(type)->Instantiate(
            *world, {0, 0, 5}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        auto* monster = e->GetComponent<EnemyBehavior>();
        auto players = std::make_shared<HiderList>(HiderList{engine::Ref<BaseDie>(&prey)});
        monster->Construct(LevelTemplates::LevelEnemyData(Scenes::House), {}, keys, players);
        return *monster;
    }
};

TEST_F(MonsterSight, EveryMonsterIsNoticedByTheHiderItSees) {
    for (int m = 1; m <= static_cast<int>(MonsterType::Cat); ++m) {
        const auto type = static_cast<MonsterType>(m);
        SCOPED_TRACE(MonsterTypeName(type));
        People& people = Hider();
        int noticed = 0, seen = 0;
        engine::Subscription facing = people.Die()->onSeeMonster.Subscribe([&] { ++noticed; });
        engine::Subscription sighting = people.Die()->onTarget.Subscribe([&](EnemyBehavior&) { ++seen; });
        EnemyBehavior& monster = Monster(type, *people.Die());
        Step();
        EXPECT_GT(noticed, 0);
        EXPECT_GT(seen, 0);
        EXPECT_EQ(monster.ActiveBehavior(), BehaviorType::Chase);
        world->Destroy(&people.GetEntity());
        world->Destroy(&monster.GetEntity());
        Step();
    }
}

TEST_F(MonsterSight, AHiddenHiderIsOutOfSight) {
    People& people = Hider();
    people.GetEntity().GetComponent<::Hider>()->Hide();
    EXPECT_EQ(people.GetEntity().Layer(), Layers::Hide);
    int seen = 0;
    engine::Subscription sighting = people.Die()->onTarget.Subscribe([&](EnemyBehavior&) { ++seen; });
    EnemyBehavior& monster = Monster(MonsterType::Shark, *people.Die());
    Steps(3);
    EXPECT_EQ(seen, 0);
    EXPECT_NE(monster.ActiveBehavior(), BehaviorType::Chase);
}

TEST_F(MonsterSight, TheMonsterRunsDownTheHiderItChases) {
    People& people = Hider();
    BaseDie& die = *people.Die();
    EnemyBehavior& monster = Monster(MonsterType::Cat, die);
    for (int i = 0; i < 20 * 60 && !die.IsDie(); ++i) Step();
    EXPECT_TRUE(die.IsDie());
    EXPECT_FALSE(people.GetEntity().ActiveSelf());  // caught: switched off
    EXPECT_NE(monster.ActiveBehavior(), BehaviorType::Chase);
}

}  // namespace
