#include <gtest/gtest.h>

#include "PeopleFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "game/monster/EnemyData.h"

using namespace people_test;

// The monster's own sight drives the hider: a monster built and constructed as its spawner does,
// standing behind the hider or in front of it.
class PeopleWithMonsterTest : public PeopleWorld {
protected:
    std::shared_ptr<HiderList> players = std::make_shared<HiderList>();

    void SetUp() override {
        PeopleWorld::SetUp();
        Surface({Floor()});
    }

    EnemyBehavior* SeeingMonster(const glm::vec3& feet) {
        EnemyBehavior* monster = Monster(feet);
        auto* box =
            monster->GetEntity().AddComponent<engine::BoxCollider>();  // tall enough for the facing ray
        box->SetSize({1, 4, 1});
        box->SetCenter({0, 2, 0});
        engine::Entity* eye = world->CreateEntity("Eye", &monster->GetEntity());
        eye->Transform().SetLocalPosition({0, 1.5f, 0});
        monster->visionPoint = eye;
        auto data = std::make_shared<EnemyData>();
        data->visionType = VisionType::SimpleVision;
        data->visionParameters = std::make_shared<SimpleVision>();
        monster->Construct(data, {}, keys, players);
        return monster;
    }

    People* ListedHider(const glm::vec3& feet, float yaw, const PointList& route, const PointList& places) {
        People* people = Hider(feet, route, places);
        people->Transform().SetRotation(engine::Math::EulerToQuat({0, yaw, 0}));
        people->Die()->Construct(std::make_shared<Counter>(1, 1));
        players->emplace_back(people->Die());
        return people;
    }
};

TEST_F(PeopleWithMonsterTest, SeenFromBehindItRunsAway) {
    SeeingMonster({0, 0, -6});  // looks along +z, at the hider's back
    People* people = ListedHider({0, 0, 0}, 0, Points({{0, 0, 9}}), Points({{6, 0, 0}}, "HidePlace"));
    ASSERT_TRUE(StepUntil([&] { return people->IsTryEscape(); }, 30));
    EXPECT_EQ(people->State(), People::PeopleState::normalState);
    EXPECT_EQ(AgentOf(*people).Destination(), people->Target());
}

TEST_F(PeopleWithMonsterTest, FacingTheMonsterItRunsToHide) {
    SeeingMonster({0, 0, -6});
    People* people =
        ListedHider({0, 0, 0}, 180, Points({{0, 0, -9}}), Points({{6, 0, 0}, {-8, 0, 8}}, "HidePlace"));
    ASSERT_TRUE(StepUntil([&] { return people->State() == People::PeopleState::escapeState; }, 30));
    EXPECT_FALSE(people->IsTryEscape());  // facing it came first in the same look: no detour
    EXPECT_EQ(people->Target(), glm::vec3(6, 0, 0));
}
