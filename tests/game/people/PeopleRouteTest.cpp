/*
 * Hiders walk small baked floors while the tests record which route point each one leaves, where
 * and when. Most tests bake a surface first, make a hider through the fixture and then step
 * frames, since walking and deciding happen over time. Visits turns that walk into a list the
 * route tests can compare. The rest check what Construct sets, what a full key counter or a catch
 * stops, and what the animator is told.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PeopleFixture.h"

using namespace people_test;

class PeopleRouteTest : public PeopleWorld {
protected:
    struct Visit {
        int point;
        glm::vec3 feet;
        int frame;
    };
    // Steps until `count` route points have been left behind; each visit is the point the hider
    // was heading for, where its feet were and the frame it moved on.
    std::vector<Visit> Visits(People& people, std::size_t count, int maxFrames = 3000) {
        // The list comes back shorter than `count` when maxFrames runs out, so callers check its
        // size before they index it.
        std::vector<Visit> visits;
        int heading = people.CurrentPoint();
        for (int frame = 0; frame < maxFrames && visits.size() < count; ++frame) {
            Step();
            if (people.CurrentPoint() != heading) {
                // The point just left is stored, not the new one, so the point still being walked
                // to is never in the list.
                visits.push_back({heading, Feet(people), frame});
                heading = people.CurrentPoint();
            }
        }
        return visits;
    }
};

TEST_F(PeopleRouteTest, ConstructSetsSpeedsAroundTheDefaultAndKeepsPriorities) {
    Surface({Floor()});
    std::vector<float> speeds;
    for (int i = 0; i < 5; ++i) {
        People* people = MakeHider({-4.0f + 2.0f * i, 0, 0});
        // This replaces the fixture's 0.3, and the bounds below are 6 plus and minus this 0.5.
        people->_speedEps = 0.5f;
        people->Construct({}, {}, keys, 0, i);
        const engine::NavAgent& agent = AgentOf(*people);
        EXPECT_EQ(agent.AvoidancePriority(), i);
        EXPECT_FALSE(agent.AutoTraverseOffMeshLink());
        EXPECT_GE(agent.Speed(), 5.5f);
        EXPECT_LE(agent.Speed(), 6.5f);
        speeds.push_back(agent.Speed());
    }
    const auto [slowest, fastest] = std::minmax_element(speeds.begin(), speeds.end());
    // The fixture seeds the random numbers, so the spread is the same on every run.
    EXPECT_GT(*fastest - *slowest, 0.05f);  // they do not all walk in step
}

TEST_F(PeopleRouteTest, WalksTheRouteInOrderFromItsStartIndex) {
    Surface({Floor()});
    const PointList route = Points({{-6, 0, -6}, {6, 0, -6}, {0, 0, 6}});
    // With three points, start 5 becomes 5 - 3 = 2 and start -1 becomes -1 + 3 = 2, so both begin
    // like start 2.
    struct Case {
        int start;
        std::vector<int> visits;
    } cases[] = {
        {2, {2, 0, 1, 2, 0}},
        {0, {0, 1, 2, 0}},
        {5, {2, 0, 1}},  // wrapped into the route
        {-1, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        People* people = Hider({0, 0, 0}, route, {}, c.start);
        const std::vector<Visit> visits = Visits(*people, c.visits.size());
        ASSERT_EQ(visits.size(), c.visits.size()) << "start " << c.start;
        for (std::size_t i = 0; i < visits.size(); ++i) {
            EXPECT_EQ(visits[i].point, c.visits[i]) << "start " << c.start << " visit " << i;
            const glm::vec3 point = route[static_cast<std::size_t>(visits[i].point)]->Transform().Position();
            EXPECT_LE(glm::distance(visits[i].feet, point), People::_eps + 0.01f) << "start " << c.start;
        }
        // The next hider starts from the same spot, so this one has to be off the floor first.
        world->Destroy(&people->GetEntity());
        Step();
    }
}

TEST_F(PeopleRouteTest, ConstructedAfterItsFirstFrameItStillSetsOff) {
    Surface({Floor()});
    People* people = MakeHider({0, 0, 0});
    Steps(3);
    people->Construct(Points({{6, 0, 0}, {-6, 0, 0}}), {}, keys, 1, 0);
    // No Step comes between, so Construct itself must have given the agent its destination. Start
    // index 1 picks the point at x = -6.
    EXPECT_EQ(AgentOf(*people).Destination(), glm::vec3(-6, 0, 0));
    EXPECT_TRUE(AgentOf(*people).HasPath());
}

TEST_F(PeopleRouteTest, PointsItCannotWalkToAreLeftBehind) {
    Surface({FloorAndIsland()});
    PointList route = Points({{-6, 0, 0}, {16, 0, 0}, {0, 0, 0}, {0, 40, 0}, {-6, 0, 6}});
    // The route keeps the empty slot, so the points after it keep their indices.
    world->Destroy(route[2].Get());  // a point gone with its object
    People* people = Hider({-8, 0, 0}, route);
    const std::vector<Visit> visits = Visits(*people, 4);
    ASSERT_EQ(visits.size(), 4u);
    EXPECT_EQ(visits[0].point, 0);
    // The island: the path ends at the floor's edge, which counts as the end of the way.
    EXPECT_EQ(visits[1].point, 1);
    // The floor ends at x = 10 and the island begins at 13, so the hider turned back within a
    // metre of the edge.
    EXPECT_GT(visits[1].feet.x, 9.0f);
    // The gone point and the one high in the air give no path: each is skipped after 0.1 s.
    EXPECT_EQ(visits[2].point, 2);
    EXPECT_EQ(visits[3].point, 3);
    // At 60 frames a second 0.1 s is 6 frames, so the two skips together take at least 12; the
    // upper bound of 20 shows that it does not linger.
    EXPECT_GE(visits[2].frame - visits[1].frame, 6);
    EXPECT_GE(visits[3].frame - visits[2].frame, 6);
    EXPECT_LE(visits[3].frame - visits[1].frame, 20);
    EXPECT_EQ(people->CurrentPoint(), 4);
    EXPECT_TRUE(AgentOf(*people).HasPath());
}

TEST_F(PeopleRouteTest, StopsDecidingOnceTheKeysAreFullButFinishesItsWalk) {
    Surface({Floor()});
    const PointList route = Points({{8, 0, 0}, {-8, 0, 0}});
    const PointList places = Points({{0, 0, 5}}, "HidePlace");
    People* people = Hider({0, 0, 0}, route, places);
    Steps(20);
    // The counter runs from 0 to 3, so the third key fills it while the hider is still on its way.
    for (int i = 0; i < 3; ++i) keys->AddCounter(false);
    EXPECT_TRUE(people->IsVictory());
    // Called after the keys are full, this must neither change the state nor send the hider to the
    // hiding place.
    people->StayDangerous();
    Steps(240);
    EXPECT_LE(glm::distance(Feet(*people), glm::vec3(8, 0, 0)), People::_eps);
    // It stands at point 0 but has not moved on to point 1, because arriving no longer picks a
    // next point.
    EXPECT_EQ(people->CurrentPoint(), 0);
    EXPECT_EQ(people->State(), People::PeopleState::normalState);
    EXPECT_FALSE(people->PlaceFinded());

    // Gone with the level: the counter no longer calls it.
    world->Destroy(&people->GetEntity());
    Step();
    // A handler left behind here would be called on a destroyed hider by the next key.
    EXPECT_EQ(keys->OnMax.Count(), 0);
    keys->AddCounter(false);
}

TEST_F(PeopleRouteTest, CaughtHiderWalksOnToItsLastPointAndGetsNoNewOne) {
    Surface({Floor()});
    const PointList route = Points({{8, 0, 0}, {-8, 0, 0}});
    People* people = Hider({0, 0, 0}, route);
    auto hiders = std::make_shared<Counter>(1, 1);
    // The catch is counted on a counter of its own, apart from the keys: one hider, so Die takes
    // it from 1 to 0.
    people->Die()->Construct(hiders);
    Steps(20);
    people->Die()->Die(false);
    EXPECT_EQ(hiders->Count(), 0);
    // Five seconds are ample for 8 m, so a hider still choosing points would by now have set off
    // for x = -8.
    Steps(300);
    EXPECT_LE(glm::distance(Feet(*people), glm::vec3(8, 0, 0)), People::_eps);
    EXPECT_EQ(AgentOf(*people).Destination(), glm::vec3(8, 0, 0));
}

TEST_F(PeopleRouteTest, AnimatorFollowsTheWalkingSpeed) {
    Surface({Floor()});
    People* people = Hider({0, 0, 0}, Points({{8, 0, 0}}));
    Steps(30);
    EXPECT_NEAR(AnimatorOf(*people).GetFloat("Speed"), glm::length(AgentOf(*people).Velocity()), 1e-4f);
    // A hider standing still would pass the comparison above with 0 on both sides; this makes sure
    // it is walking.
    EXPECT_GT(AnimatorOf(*people).GetFloat("Speed"), 3.0f);
}
