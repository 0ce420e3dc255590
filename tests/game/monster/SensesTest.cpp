// The monster's senses: what its sight reports (range, cone, walls, the hiding layer, reachability,
// who stands in front of whom), the hiders' facing check, the hearing radius, sound makers, and the
// playable monster's own eyes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MonsterFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/monster/PlayerMonsterVision.h"
#include "game/monster/SoundCreator.h"

using namespace monster_test;

namespace {

// The sight tables move the hider or a wall and call Search directly, without a frame, so the
// monster keeps its place between cases; hearing is tested by playing sounds through the pooler.
// The last test uses the playable monster's component, which looks on its own when a frame passes.
// Hider appends to the shared list, so the order of creation is the order of examination, and the
// tests on precedence depend on it.
class SensesTest : public MonsterWorld {
protected:
    // Who the monster's sight reported in one search, in order.
    std::vector<BaseDie*> Search(EnemyBehavior& monster) {
        std::vector<BaseDie*> seen;
        // The monster's own listener stays subscribed beside this one, so a search that reports a
        // hider also switches the monster to Chase.
        auto sub = monster.Vision->OnSawPlayer.Subscribe([&](BaseDie& die) { seen.push_back(&die); });
        monster.Vision->Search();
        return seen;
    }
    // A point `d` metres from the monster, `degrees` off its forward direction (+z), at its height.
    static glm::vec3 Around(const EnemyBehavior& monster, float d, float degrees) {
        // 0 degrees gives +z and 90 gives +x. The monster's rotation is not read, so this fits a
        // monster spawned with yaw 0.
        const float r = glm::radians(degrees);
        return monster.Transform().Position() + d * glm::vec3(std::sin(r), 0, std::cos(r));
    }
};

}  // namespace

TEST_F(SensesTest, SightCases) {
    PeopleDie* hider = Hider({0, 0, 5});
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    engine::Entity* wall = Wall({0, -50, 0}, {4, 2, 0.5f});
    // Range and angle limits are exclusive, the critical distance is inclusive: 9.9 m is seen and
    // 10 m is not, 79 degrees is seen and 80 is not, while 2 m behind still counts. The 80 is
    // measured from the forward direction to one side, so the cone spans 160 degrees.
    const struct {
        const char* name;
        float distance, degrees;
        bool wall, hidden;
        bool seen;
    } cases[] = {
        {"ahead at 9.9 m", 9.9f, 0, false, false, true},
        {"ahead at the 10 m range", 10, 0, false, false, false},
        {"79 degrees off", 5, 79, false, false, true},
        {"79 degrees off to the other side", 5, -79, false, false, true},
        {"80 degrees off", 5, 80, false, false, false},
        {"behind at the critical 2 m", 2, 180, false, false, true},
        {"behind at 2.5 m", 2.5f, 180, false, false, false},
        {"behind a wall", 6, 0, true, false, false},
        {"on the hiding layer", 5, 0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hider->Transform().SetPosition(Around(*monster, c.distance, c.degrees));
        hider->GetEntity().SetLayer(c.hidden ? Layers::Hide : Layers::Hider);
        // Centred 1 m up, the 2 m tall wall stands on the floor and covers the line from the eye
        // at 1.5 m to the hider. Otherwise it is parked 50 m below the level.
        wall->Transform().SetPosition(c.wall ? Around(*monster, 3, 0) + glm::vec3(0, 1, 0)
                                             : glm::vec3(0, -50, 0));
        const std::vector<BaseDie*> seen = Search(*monster);
        EXPECT_EQ(seen, c.seen ? std::vector<BaseDie*>{hider} : std::vector<BaseDie*>{});
        // Within 2 m the sight widens to 360; the 2.5 m case that follows checks that the angle
        // goes back to 80.
        EXPECT_EQ(monster->Vision->WorkingAngle(), c.distance <= 2 ? 360u : 80u);
    }
}

TEST_F(SensesTest, AnUnreachableHiderIsNotReportedAndTheSearchGoesOn) {
    PeopleDie* onIsland = Hider({20, 0, 0});
    // From the monster at x = 12 this hider is 4.1 m away and 76 degrees off +x, just inside the
    // cone. The island hider comes first in the list, so the search has to pass over it to get
    // here.
    PeopleDie* reachable = Hider({13, 0, 4});
    EnemyBehavior* monster = Monster({12, 0, 0}, 90);  // facing +x, the island 8 m ahead
    ASSERT_NE(monster, nullptr);
    int islandTargeted = 0;
    auto sub = onIsland->onTarget.Subscribe([&](EnemyBehavior&) { ++islandTargeted; });
    EXPECT_EQ(Search(*monster), std::vector<BaseDie*>{reachable});
    EXPECT_EQ(islandTargeted, 0);
    EXPECT_EQ(monster->ActiveBehavior(), BehaviorType::Chase);
}

TEST_F(SensesTest, TheNearerHiderInTheLineIsChasedAndTheExaminedOneIsTold) {
    PeopleDie* farther = Hider({0, 0, 8});  // first in the list
    PeopleDie* nearer = Hider({0, 0, 4});
    // In sight by itself, at 45 degrees and 4.2 m, so its absence from both lists shows that the
    // search stopped at the first report.
    PeopleDie* later = Hider({3, 0, 3});
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    std::vector<BaseDie*> targeted;
    std::vector<engine::Subscription> subs;
    for (BaseDie* die :
         {static_cast<BaseDie*>(farther), static_cast<BaseDie*>(nearer), static_cast<BaseDie*>(later)})
        subs.push_back(
            die->onTarget.Subscribe([&targeted, die](EnemyBehavior&) { targeted.push_back(die); }));
    EXPECT_EQ(Search(*monster), std::vector<BaseDie*>{nearer});
    EXPECT_EQ(targeted, std::vector<BaseDie*>{farther});  // and the search ended there
    Step();
    EXPECT_EQ(monster->ActiveBehavior(), BehaviorType::Chase);
}

TEST_F(SensesTest, AHiderFacingTheMonsterWithAClearRayIsToldWhetherSeenOrNot) {
    PeopleDie* hider = Hider({0, 0, 15});
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    engine::Entity* wall = Wall({0, -50, 0}, {4, 6, 0.5f});
    // The hider stands along +z from the monster, so yaw 180 faces it. It is told when it is
    // turned less than 90 degrees away and the line is free, even beyond the monster's own 10 m
    // range.
    const struct {
        const char* name;
        float distance, hiderYaw;
        bool wall;
        int told;
    } cases[] = {
        {"facing it, out of the monster's range", 15, 180, false, 1},
        {"facing it, 89 degrees off", 15, 180 + 89, false, 1},
        {"turned 91 degrees away", 15, 180 + 91, false, 0},
        {"facing away", 15, 0, false, 0},
        {"facing it behind a wall", 15, 180, true, 0},
        {"facing it, in sight", 5, 180, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes a Chase that an earlier sighting may have caused, so the cases start alike.
        monster->ChangeBehavior(BehaviorType::Wait, monster->Transform().Position(), nullptr);
        hider->Transform().SetPositionAndRotation(Around(*monster, c.distance, 0), Yaw(c.hiderYaw));
        // The wall is 6 m tall, twice the monster's height, so the ray cannot pass over it.
        wall->Transform().SetPosition(c.wall ? Around(*monster, 8, 0) + glm::vec3(0, 3, 0)
                                             : glm::vec3(0, -50, 0));
        int told = 0;
        auto sub = hider->onSeeMonster.Subscribe([&] { ++told; });
        Search(*monster);
        EXPECT_EQ(told, c.told);
    }
}

TEST_F(SensesTest, HearingCases) {
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    std::vector<glm::vec3> heard;
    auto sub = monster->Hearing->OnHeardSound.Subscribe([&](glm::vec3 p) { heard.push_back(p); });
    monster->Agent->SetIsStopped(true);  // it goes on hearing from where it stands
    const glm::vec3 at = monster->Transform().Position();
    // The radius is inclusive and measured in three dimensions: offset (3, 0, 4) is exactly 5 m,
    // 4.01 in place of 4 gives about 5.008, and 4.5 m straight up still counts.
    const struct {
        const char* name;
        std::uint32_t radius;
        glm::vec3 offset;
        bool heard;
    } cases[] = {
        {"on the 5 m radius", 5, {3, 0, 4}, true},
        {"just beyond it", 5, {3, 0, 4.01f}, false},
        {"above, within it", 5, {0, 4.5f, 0}, true},
        {"radius 0, at the monster", 0, {0, 0, 0}, true},
        {"radius 0, a centimetre off", 0, {0.01f, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The monster reads the same parameter object, so a new radius applies to one already
        // spawned.
        hearing->radius = c.radius;
        heard.clear();
        pooler->PlaySound(SoundType::Branch, at + c.offset);
        EXPECT_EQ(heard, c.heard ? std::vector<glm::vec3>{at + c.offset} : std::vector<glm::vec3>{});
        // With two pooled sources, a case that followed at once could find neither free, and its
        // sound would be dropped.
        Step(0.6);  // the pooled sound ends
    }
}

TEST_F(SensesTest, ASoundThePoolerDropsIsNotHeard) {
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    int heard = 0;
    auto sub = monster->Hearing->OnHeardSound.Subscribe([&](glm::vec3) { ++heard; });
    const glm::vec3 at = monster->Transform().Position();
    for (int i = 0; i < 3; ++i) pooler->PlaySound(SoundType::Branch, at);  // two pooled sources
    EXPECT_EQ(heard, 2);
}

TEST_F(SensesTest, AMonsterGoesToASoundAHiderMakesInASoundMaker) {
    engine::BoxCollider* gravel = Static("Gravel", {8, 0.5f, 6}, {2, 1, 2});
    gravel->SetIsTrigger(true);
    gravel->GetEntity().SetLayer(Layers::IgnoreRaycast);
    gravel->GetEntity().AddComponent<SoundCreator>()->_soundType = SoundType::Branch;
    // The gravel is 10 m from the monster, beyond the fixture's radius of 5.
    hearing->radius = 12;
    PeopleDie* hider = Hider({8, 0, 12}, 180);  // behind the monster's back, out of its sight
    EnemyBehavior* monster = Monster({0, 0, 0}, 180);
    ASSERT_NE(monster, nullptr);
    Step();
    ASSERT_EQ(monster->ActiveBehavior(), BehaviorType::Wait);

    hider->Transform().SetPosition({8, 0, 6});  // steps onto the gravel
    ASSERT_TRUE(StepUntil([&] { return monster->ActiveBehavior() == BehaviorType::CheckSound; }, 5));
    hider->GetEntity().SetLayer(Layers::Hide);  // and hides, so only the sound leads the monster
    EXPECT_TRUE(StepUntil([&] { return monster->ActiveBehavior() != BehaviorType::CheckSound; }, 300));
    EXPECT_LT(glm::distance(glm::vec2(monster->Transform().Position().x, monster->Transform().Position().z),
                            glm::vec2(8, 6)),
              1.0f);
}

TEST_F(SensesTest, ThePlayableMonsterSeesFromItsEyeWithoutAPathTest) {
    PeopleDie* hider = Hider({0, 0, 5});
    engine::Entity* body = world->CreateEntity("PlayerMonster");
    body->Transform().SetPosition({12, 0, 0});
    engine::Entity* eye = world->CreateEntity("Eye", body);
    eye->Transform().SetLocalPosition({0, 1.5f, 0});
    // The eye is turned and the body is not, so the cases below, laid out along x, show that the
    // view follows the eye.
    eye->Transform().SetRotation(Yaw(90));  // looks toward +x, the island
    auto* vision = body->AddComponent<PlayerMonsterVision>();
    vision->_visionPoint = eye;
    std::vector<BaseDie*> seen;
    auto sub = vision->OnSawPeople.Subscribe([&](BaseDie& die) { seen.push_back(&die); });
    Step();
    EXPECT_TRUE(seen.empty());  // no hiders until constructed
    vision->Construct(players);

    const glm::vec3 eyeAt = eye->Transform().Position();
    // The first case puts the feet at (20, 0, 0) on the island, where the AI monster reports no
    // one for want of a path. In the last the feet are raised to bring the distance to 1.8 m; at
    // floor level it would be 2.1 m.
    const struct {
        const char* name;
        glm::vec3 hider;  // relative to the eye, at the hider's feet
        bool seen;
    } cases[] = {
        {"ahead on the unconnected island", {8, -1.5f, 0}, true},
        {"beyond the range", {10.5f, -1.5f, 0}, false},
        {"behind the eye", {-5, -1.5f, 0}, false},
        {"behind, within the critical distance", {-1.5f, -1.0f, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hider->Transform().SetPosition(eyeAt + c.hider);
        seen.clear();
        Step();
        EXPECT_EQ(seen, c.seen ? std::vector<BaseDie*>{hider} : std::vector<BaseDie*>{});
    }
    EXPECT_EQ(vision->_angle, 80u);  // the configured cone never changes
}
