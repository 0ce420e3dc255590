#include <gtest/gtest.h>

#include <algorithm>

#include "PeopleFixture.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshLink.h"

using namespace people_test;
using nav_test::AddFloor;
using nav_test::Bake;

namespace {

// Two decks with a 2 m gap between them (x -1..1) and nothing across it but a link.
std::shared_ptr<engine::NavMeshData> Decks() {
    engine::NavMeshBuildSource s;
    AddFloor(s, -10, -3, -1, 3);
    AddFloor(s, 1, -3, 10, 3);
    return Bake(s);
}

}  // namespace

class PeopleEscapeTest : public PeopleWorld {
protected:
    engine::NavMeshLink* GapLink() {
        auto* link = world->CreateEntity("GapLink")->AddComponent<engine::NavMeshLink>();
        link->SetStartPoint({-1, 0, 0});
        link->SetEndPoint({1, 0, 0});
        link->SetArea(engine::NavArea::Jump);
        return link;
    }
};

TEST_F(PeopleEscapeTest, SeenHiderDetoursAwayFromTheMonsterOnceThenGoesOnAlongItsRoute) {
    Surface({FloorAndIsland()});
    const PointList route = Points({{0, 0, 8}, {-8, 0, 8}});
    People* people = Hider({0, 0, 0}, route);
    EnemyBehavior* monster = Monster({16, 0, 0});  // on the island: it can reach no escape point
    Step();

    engine::LogCapture log;
    people->Die()->onTarget.Raise(*monster);
    EXPECT_TRUE(people->IsTryEscape());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "TryEscape"));
    const glm::vec3 escape = people->Target();
    EXPECT_LT(escape.x, 0.0f);  // away from the monster
    EXPECT_LE(glm::distance(escape, glm::vec3(0, 1, 0)), 2 * people->escapeDistance);
    EXPECT_EQ(AgentOf(*people).Destination(), escape);

    // A second sighting while the first escape is pending changes nothing.
    people->Die()->onTarget.Raise(*monster);
    EXPECT_EQ(people->Target(), escape);
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const engine::LogEntry& e) { return e.text == "TryEscape"; }),
              1);

    // At the escape point the route goes on with the point after the one it was heading for.
    ASSERT_TRUE(StepUntil([&] { return people->CurrentPoint() != 0; }));
    EXPECT_LE(glm::distance(Feet(*people), escape), People::_eps + 0.01f);
    EXPECT_EQ(people->CurrentPoint(), 1);
    EXPECT_FALSE(people->IsTryEscape());
    EXPECT_EQ(people->Target(), glm::vec3(-8, 0, 8));
}

TEST_F(PeopleEscapeTest, EscapePrefersAPlaceTheMonsterCannotReach) {
    Surface({Decks()});
    GapLink();
    EnemyBehavior* monster = Monster({-8, 0, 0});
    std::vector<People*> hiders;
    for (int i = 0; i < 16; ++i) hiders.push_back(Hider({-3, 0, 0}, {}));
    Step();
    // How many of eight escapes end across the gap.
    const auto across = [&](int first) {
        int n = 0;
        for (int i = first; i < first + 8; ++i) {
            hiders[static_cast<std::size_t>(i)]->Die()->onTarget.Raise(*monster);
            n += hiders[static_cast<std::size_t>(i)]->Target().x > 1.0f;
        }
        return n;
    };
    // The monster reaches both decks: the last point found is taken, mostly on its own side.
    EXPECT_LE(across(0), 3);
    // It may not take the link: the first point found across the gap is taken at once.
    monster->Agent->SetAreaMask(engine::NavArea::AllAreas & ~engine::NavArea::MaskOf(engine::NavArea::Jump));
    EXPECT_GE(across(8), 7);
}

TEST_F(PeopleEscapeTest, FacingTheMonsterSendsItToTheNearestHidingPlaceUntilNoEnemyIsNear) {
    Surface({Floor()});
    const PointList route = Points({{0, 0, -8}, {8, 0, -8}});
    const PointList places = Points({{6, 0, 0}, {-8, 0, 0}}, "HidePlace");
    People* people = Hider({0, 0, 0}, route, places);
    EnemyBehavior* monster = Monster({6, 0, 3});  // within the safe distance of the first place
    Step();

    people->Die()->onSeeMonster.Raise();
    EXPECT_TRUE(people->IsDangerous());
    Step();
    EXPECT_FALSE(people->IsDangerous());
    EXPECT_TRUE(people->PlaceFinded());
    EXPECT_EQ(people->State(), People::PeopleState::escapeState);
    EXPECT_EQ(people->Target(), glm::vec3(6, 0, 0));

    // Facing the monster again in the same escape keeps the first place, even with another nearer.
    places[1]->Transform().SetPosition({-0.5f, 0, 0});
    people->Die()->onSeeMonster.Raise();
    Step();
    EXPECT_EQ(people->Target(), glm::vec3(6, 0, 0));

    ASSERT_TRUE(StepUntil([&] { return people->IsCheckingEnemies(); }));
    EXPECT_LE(glm::distance(Feet(*people), glm::vec3(6, 0, 0)), People::_eps);
    Steps(6 * 60);  // the monster stays near: the hider stays
    EXPECT_EQ(people->State(), People::PeopleState::escapeState);

    monster->Transform().SetPosition({-8, 0, 8});
    int frames = 0;
    ASSERT_TRUE(
        StepUntil([&] { return people->State() == People::PeopleState::normalState || ++frames > 80; }));
    EXPECT_LE(frames, 70);  // the next check, at most a second later
    EXPECT_FALSE(people->PlaceFinded());
    EXPECT_FALSE(people->IsCheckingEnemies());
    EXPECT_EQ(people->CurrentPoint(), 0);  // the route resumes where it was
    EXPECT_EQ(people->Target(), glm::vec3(0, 0, -8));
    EXPECT_EQ(AgentOf(*people).Destination(), glm::vec3(0, 0, -8));

    // Next time no enemy is near: the first check, 2.5 s after arrival, lets it out.
    people->Die()->onSeeMonster.Raise();
    Step();
    EXPECT_EQ(people->Target(), glm::vec3(6, 0, 0));  // it stands at the nearest place again
    ASSERT_TRUE(StepUntil([&] { return people->IsCheckingEnemies(); }));
    Steps(2 * 60 + 24);  // 2.4 s
    EXPECT_EQ(people->State(), People::PeopleState::escapeState);
    Steps(12);
    EXPECT_EQ(people->State(), People::PeopleState::normalState);
}

TEST_F(PeopleEscapeTest, SeenWhileGoingToHideItTakesTheEscapeAndChecksThere) {
    Surface({FloorAndIsland()});
    const PointList places = Points({{-6, 0, 0}}, "HidePlace");
    People* people = Hider({0, 0, 0}, Points({{0, 0, -8}}), places);
    EnemyBehavior* monster = Monster({16, 0, 0});
    Step();
    people->StayDangerous();
    people->Die()->onTarget.Raise(*monster);  // refused: a hiding place is wanted first
    EXPECT_FALSE(people->IsTryEscape());
    Step();
    ASSERT_EQ(people->State(), People::PeopleState::escapeState);

    people->Die()->onTarget.Raise(*monster);
    EXPECT_TRUE(people->IsTryEscape());
    const glm::vec3 escape = people->Target();
    EXPECT_NE(escape, glm::vec3(-6, 0, 0));
    EXPECT_EQ(AgentOf(*people).Destination(), escape);
    ASSERT_TRUE(StepUntil([&] { return people->IsCheckingEnemies(); }));
    EXPECT_LE(glm::distance(Feet(*people), escape), People::_eps + 0.01f);
}

TEST_F(PeopleEscapeTest, CrossesALinkByJumpingAlongAnArc) {
    Surface({Decks()});
    GapLink();
    People* people = Hider({-6, 0, 0}, Points({{6, 0, 0}}));
    ASSERT_TRUE(StepUntil([&] { return people->IsJumping(); }));
    EXPECT_TRUE(AgentOf(*people).IsOnOffMeshLink());

    const double startTime = world->GetTime().time;
    float highest = 0;
    bool landed = false;
    while (people->IsJumping() && world->GetTime().time - startTime < 5) {
        highest = std::max(highest, people->Transform().Position().y);
        if (AnimatorOf(*people).GetBool("Land")) {
            landed = true;
            EXPECT_FALSE(AnimatorOf(*people).GetBool("Jump"));
        } else {
            EXPECT_TRUE(AnimatorOf(*people).GetBool("Jump"));
        }
        Step();
    }
    EXPECT_FALSE(people->IsJumping());
    EXPECT_TRUE(landed);
    EXPECT_GE(world->GetTime().time - startTime, 1.02);
    // Half-way the arc is half the control point's height (2 m above the ends) over the feet.
    EXPECT_NEAR(highest, 2.0f, 0.05f);
    EXPECT_FALSE(AgentOf(*people).IsOnOffMeshLink());
    EXPECT_FALSE(AnimatorOf(*people).GetBool("Land"));
    EXPECT_GT(people->Transform().Position().x, 1.0f);

    ASSERT_TRUE(StepUntil([&] { return glm::distance(Feet(*people), glm::vec3(6, 0, 0)) <= People::_eps; }));
}

TEST_F(PeopleEscapeTest, HiderStandingOnALinkJumpsAtOnce) {
    Surface({Decks()});
    GapLink();
    People* people = Hider({-1, 0, 0}, Points({{6, 0, 0}}));
    Steps(2);
    EXPECT_TRUE(people->IsJumping());
}

TEST_F(PeopleEscapeTest, RoutinesStoppedWithTheObjectStartAgainWhenItComesBack) {
    Surface({Decks()});
    GapLink();
    const PointList places = Points({{6, 0, 2}}, "HidePlace");
    People* people = Hider({-6, 0, 0}, Points({{6, 0, 0}}), places);
    ASSERT_TRUE(StepUntil([&] { return people->IsJumping(); }));
    people->GetEntity().SetActive(false);
    EXPECT_FALSE(people->IsJumping());
    people->GetEntity().SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return glm::distance(Feet(*people), glm::vec3(6, 0, 0)) <= People::_eps; }));

    people->StayDangerous();
    ASSERT_TRUE(StepUntil([&] { return people->IsCheckingEnemies(); }));
    people->GetEntity().SetActive(false);
    EXPECT_FALSE(people->IsCheckingEnemies());
    people->GetEntity().SetActive(true);
    Step();
    EXPECT_TRUE(people->IsCheckingEnemies());
    ASSERT_TRUE(StepUntil([&] { return people->State() == People::PeopleState::normalState; }));
}
