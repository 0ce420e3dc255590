// The three maps: their layouts load and bake, every point lies on the hiders' nav mesh, the match
// values fit the point lists, links, hiding places and sound makers can be reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/levels/maps/MapTexts.h"
#include "content/scenes/LevelScenes.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavArea.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/game/Layers.h"
#include "game/level/Gameplay.h"
#include "game/level/Map.h"
#include "game/monster/EnemySpawner.h"
#include "game/monster/SoundCreator.h"
#include "game/monster/Vision.h"
#include "game/rules/BoostType.h"
#include "game/rules/HidePlace.h"
#include "game/rules/Hider.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Loads the layout text of each level, builds it in a test world and checks the result with nav
// mesh queries, rays, collider lookups and walking agents. Maps builds a level straight from its
// layout and keeps both, so tests compare what the layout asks for with what the world holds;
// MapWalks adds agents that walk it frame by frame. LevelScene goes the longer way, through the
// registered scene, and parses the layout a second time for its expected values. Two tests without
// a level cover the built-in texts and the parser's refusals. Point lists and volume kinds are
// found by strings such as "playerSpawn", which must match the layouts.
constexpr int kHider = LevelScenes::HiderAgentType;
constexpr int kMonster = LevelScenes::MonsterAgentType;
// Clears the Jump bit from the full mask. A path asked for with it cannot use a link of the Jump
// area, which is the area the link test demands of each link.
const int kWalkOnly = NavMesh::AllAreas & ~NavArea::MaskOf(NavArea::Jump);

std::string Describe(const glm::vec3& p) { return Str("(", p.x, ", ", p.y, ", ", p.z, ")"); }

// The mesh point under `p` when it lies on the agent's mesh: within a few centimetres across and a
// step's height up or down.
std::optional<glm::vec3> OnMesh(const glm::vec3& p, int agentType) {
    // The search is wider than the tolerance accepted below, so a near miss is found and then
    // rejected. A point 0.2 m above the floor passes; one that stands 0.2 m outside the mesh edge
    // is found too, but fails the 0.05 limit across.
    const auto hit = NavMesh::SamplePosition(p, 0.5f, NavMesh::AllAreas, agentType);
    if (!hit) return std::nullopt;
    const glm::vec3 d = hit->position - p;
    if (std::hypot(d.x, d.z) > 0.05f || std::abs(d.y) > 0.3f) return std::nullopt;
    return hit->position;
}

bool Reaches(const glm::vec3& from, const glm::vec3& to, int areaMask, int agentType) {
    // A found path may still stop short of its goal, so the status has to be Complete as well
    // before the point counts as reached.
    NavMeshPath path;
    return NavMesh::CalculatePath(from, to, areaMask, path, agentType) &&
           path.Status() == NavMeshPathStatus::Complete;
}

bool Inside(const LayoutVolume& v, const glm::vec3& p) {
    // Turning the offset back by the volume's rotation lets a rotated box be tested along its own
    // axes against half its size. A box 2 wide reaches 1 to either side of its centre, and the
    // small slack keeps a point exactly on a face inside despite rounding.
    const glm::vec3 local = glm::inverse(v.pose.Rotation()) * (p - v.pose.position);
    return glm::all(glm::lessThanEqual(glm::abs(local), v.size * 0.5f + 1e-4f));
}

// Fixture for tests that need only the built level, without the rest of the scene. The checks in
// SetUp are fatal and gtest skips the body after a fatal failure there, so test bodies use the
// layout and `level` without testing them again.
class Maps : public testing_support::WorldFixture, public testing::WithParamInterface<Scenes> {
protected:
    void SetUp() override {
        map = LevelScenes::LoadMap(GetParam());
        ASSERT_TRUE(map) << map.error;
        level = LevelScenes::BuildLevel(world->ActiveScene(), map);
        ASSERT_NE(level, nullptr);
    }
    const LevelLayout& Layout() const { return *map.layout; }
    // The first spawn stands for all of them where one starting point is enough. at() throws on an
    // empty list, so a layout without a spawn fails the test instead of reading past the end.
    glm::vec3 Spawn() const { return Layout().Points("playerSpawn").at(0).position; }

    MapLayoutResult map;
    LevelInstance* level = nullptr;
};

// gtest appends this to each test's name, so it must be unique among the levels and hold only
// letters, digits and underscores.
std::string MapName(const testing::TestParamInfo<Scenes>& info) { return std::string(SceneName(info.param)); }

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryMap, Maps, testing::ValuesIn(LevelScenes::kLevels), MapName);

TEST_P(Maps, BakesBothMeshesAndHoldsEnoughPointsForItsMatch) {
    EXPECT_TRUE(level->BakeErrors().empty());
    ASSERT_TRUE(level->Surface());
    // One mesh for each of the two agent types looked up below.
    EXPECT_EQ(level->Surface()->Meshes().size(), 2u);
    EXPECT_TRUE(NavMesh::MeshFor(kHider));
    EXPECT_TRUE(NavMesh::MeshFor(kMonster));

    const MatchSettings& m = map.match;
    EXPECT_GE(m.keysesCount, 1);
    EXPECT_GE(m.peopleCount, 1);
    EXPECT_LE(m.peopleCount, 6);
    // Two points for each key: a match with 3 keys needs at least 6 points, so one point per key
    // is not enough to pass.
    EXPECT_GE(Layout().Points("keyPoints").size(), 2u * m.keysesCount);
    EXPECT_GE(Layout().Points("flaskPoints").size(), static_cast<std::size_t>(m.flaskCount));
    EXPECT_GE(Layout().Points("boosterPoints").size(), static_cast<std::size_t>(kBoostTypeCount));
    EXPECT_GE(Layout().Points("boosterPoints").size(), 3u);
    EXPECT_GE(Layout().Points("playerSpawn").size(), 1u);
    EXPECT_GE(Layout().Points("patrolPoints").size(), 2u);
    // Exactly one, unlike the minimums around it: other tests take element 0 as the monster's only
    // starting place, and the parser refuses a layout with any other number.
    EXPECT_EQ(Layout().Points("enemySpawner").size(), 1u);
    EXPECT_GE(Layout().VolumesOfKind("hide").size(), 3u);
    EXPECT_GE(Layout().VolumesOfKind("sound").size(), 3u);
    EXPECT_GE(Layout().links.size(), 3u);
}

// The spawns are one of the lists walked through here, so they are also checked against each
// other: with spawns A and B, both A to B and B to A must be walkable.
TEST_P(Maps, EveryPointSitsOnTheHidersMeshAndIsReachedOnFoot) {
    // Links are shortcuts: every point can be walked to from every spawn, so neither the player nor
    // a computer hider ever has to find a jump.
    for (const auto& [list, poses] : Layout().points) {
        for (std::size_t i = 0; i < poses.size(); ++i) {
            const glm::vec3 p = poses[i].position;
            const std::string what = list + "[" + std::to_string(i) + "] " + Describe(p);
            const auto onMesh = OnMesh(p, kHider);
            // Fatal, because the path check below dereferences the result. The path then ends at
            // the mesh point found and not at the layout's own point, which may lie slightly above
            // or below the mesh.
            ASSERT_TRUE(onMesh) << what << " is off the hiders' nav mesh";
            for (const LayoutPose& spawn : Layout().Points("playerSpawn"))
                EXPECT_TRUE(Reaches(spawn.position, *onMesh, kWalkOnly, kHider))
                    << what << " cannot be walked to from " << Describe(spawn.position);
        }
    }
}

// The same kind of check as for the hiders, but on the monster's own mesh: a gap wide enough for a
// hider may be closed to the monster. The player spawns are included, so the monster can get to
// where a player starts.
TEST_P(Maps, TheMonsterReachesItsPatrolAndEveryKeyFromItsSpawner) {
    const glm::vec3 spawner = Layout().Points("enemySpawner")[0].position;
    ASSERT_TRUE(OnMesh(spawner, kMonster)) << Describe(spawner);
    for (const char* list : {"patrolPoints", "keyPoints", "playerSpawn"})
        for (const LayoutPose& p : Layout().Points(list)) {
            const auto onMesh = OnMesh(p.position, kMonster);
            ASSERT_TRUE(onMesh) << list << " " << Describe(p.position) << " is off the monsters' mesh";
            // All areas are allowed here, so a way that needs a link still counts for the monster.
            EXPECT_TRUE(Reaches(spawner, *onMesh, NavMesh::AllAreas, kMonster))
                << list << " " << Describe(p.position);
        }
}

TEST_P(Maps, EveryPlayerSpawnStandsBeyondTheMonstersSightFromItsSpawner) {
    // A hider placed in view of the waiting monster is caught before it can move.
    const auto data = LevelScenes::LevelEnemyData(GetParam());
    ASSERT_TRUE(data);
    // The sight distance is a field of SimpleVision, so a level with another kind of vision stops
    // here with a clear failure instead of being measured wrongly.
    const auto* eyes = dynamic_cast<const SimpleVision*>(data->visionParameters.get());
    ASSERT_NE(eyes, nullptr);
    const glm::vec3 spawner = Layout().Points("enemySpawner")[0].position;
    // The worst case is a full metre on both axes, an offset about 1.41 long. With a sight
    // distance of 10, a spawn must therefore stand more than 11.41 from the spawner. Walls are not
    // taken into account, so distance alone has to keep the spawn out of sight.
    const float jitter = std::sqrt(2.0f);  // a spawn moves up to a metre along x and z
    for (const LayoutPose& spawn : Layout().Points("playerSpawn"))
        EXPECT_GT(glm::distance(spawn.position, spawner) - jitter, static_cast<float>(eyes->distance))
            << Describe(spawn.position) << " is in sight of the spawner at " << Describe(spawner);
}

TEST_P(Maps, TheMonstersPatrolStopsWithinSightOfEveryPlayerSpawn) {
    // A player who never moves must be found: some stop of the patrol has the spawn (wherever its
    // metre of jitter puts it) within sight range on a line no wall blocks.
    const auto data = LevelScenes::LevelEnemyData(GetParam());
    ASSERT_TRUE(data);
    const auto* eyes = dynamic_cast<const SimpleVision*>(data->visionParameters.get());
    ASSERT_NE(eyes, nullptr);
    // The rays below query physics and not the nav mesh, so a frame is run between building the
    // level and casting them.
    Step();
    // Here the jitter shortens the range: with a sight distance of 10, a stop must be nearer than
    // 8.59, so that even a spawn moved 1.41 away from it stays within 10.
    const float range = static_cast<float>(eyes->distance) - std::sqrt(2.0f);
    for (const LayoutPose& spawn : Layout().Points("playerSpawn")) {
        bool watched = false;
        // One stop that passes is enough for a spawn. The ray is cast only for stops in range,
        // runs from 1.5 above the stop to 0.5 above the spawn, and is blocked by the Default layer
        // alone; triggers such as the hiding volumes do not stop it.
        for (const LayoutPose& stop : Layout().Points("patrolPoints"))
            watched |= glm::distance(stop.position, spawn.position) < range &&
                       !Physics::Linecast(stop.position + glm::vec3(0, 1.5f, 0),
                                          spawn.position + glm::vec3(0, 0.5f, 0),
                                          Layers::Bit(Layers::Default), QueryTriggers::Ignore);
        EXPECT_TRUE(watched) << "no patrol stop looks over the spawn at " << Describe(spawn.position);
    }
}

TEST_P(Maps, EachLinkJoinsTwoMeshPointsAndShortensTheWay) {
    for (const LayoutLink& l : Layout().links) {
        // Both ends must lie almost exactly on the hiders' mesh. The paths below start and end at
        // the points found, hence the fatal checks before they are dereferenced.
        const auto start = OnMesh(l.start, kHider);
        const auto end = OnMesh(l.end, kHider);
        ASSERT_TRUE(start) << l.name << " starts off the mesh at " << Describe(l.start);
        ASSERT_TRUE(end) << l.name << " ends off the mesh at " << Describe(l.end);
        ASSERT_TRUE(level->Link(l.name)) << l.name;
        EXPECT_TRUE(level->Link(l.name)->IsConnected()) << l.name;
        EXPECT_EQ(l.area, NavArea::Jump) << l.name;
        // Taking the link is the shorter way across, yet the far side can be walked to as well.
        NavMeshPath withLink, onFoot;
        ASSERT_TRUE(NavMesh::CalculatePath(*start, *end, NavMesh::AllAreas, withLink, kHider));
        // Since each link is held to the Jump area above, this mask keeps the path off all of them
        // and leaves only the way on foot.
        ASSERT_TRUE(NavMesh::CalculatePath(*start, *end, kWalkOnly, onFoot, kHider));
        EXPECT_EQ(onFoot.Status(), NavMeshPathStatus::Complete) << l.name;
        // A path over the link is nearly straight: its start, its end and at most one corner
        // between. A walk around the obstacle that shows 4 corners or more means the link was
        // passed over.
        EXPECT_LE(withLink.Corners().size(), 3u) << l.name << " is not taken";
    }
}

TEST_P(Maps, HidingPlacesAndSoundMakersAreWalkedInto) {
    const auto& places = Layout().Points("hiderPlaces");
    const auto hides = Layout().VolumesOfKind("hide");
    // Equal counts alone prove little: with 3 volumes and 3 spots, two spots could share one
    // volume and leave another empty. The two loops below therefore check the match from both
    // sides.
    EXPECT_EQ(places.size(), hides.size());
    for (const LayoutVolume* v : hides) {
        // Each hiding volume has its spot for the computer hiders inside it, on the mesh.
        bool hasPlace = false;
        for (const LayoutPose& p : places) hasPlace |= Inside(*v, p.position) && OnMesh(p.position, kHider);
        EXPECT_TRUE(hasPlace) << v->name << " has no hiding spot inside";
    }
    // The other direction: a spot outside all hiding volumes would send a computer hider to a
    // place that gives no cover.
    for (const LayoutPose& p : places) {
        bool inVolume = false;
        for (const LayoutVolume* v : hides) inVolume |= Inside(*v, p.position);
        EXPECT_TRUE(inVolume) << "hiding spot " << Describe(p.position) << " hides nothing";
    }
    for (const LayoutVolume* v : Layout().VolumesOfKind("sound")) {
        // Most of its floor is walkable and reached (props may stand on the rest), and a hider
        // standing there is inside it.
        int walked = 0;
        // Nine samples on a 3 by 3 grid over the bottom of the box, kept away from its edges. In a
        // volume 4 wide they lie at -1.2, 0 and 1.2 from the centre, turned with the volume.
        for (float fx : {-0.3f, 0.0f, 0.3f})
            for (float fz : {-0.3f, 0.0f, 0.3f}) {
                const glm::vec3 floor =
                    v->pose.position + v->pose.Rotation() * (v->size * glm::vec3(fx, -0.5f, fz));
                const auto onMesh = NavMesh::SamplePosition(floor, 0.3f, NavMesh::AllAreas, kHider);
                // The mesh point is raised by 0.3 before the inside test, because the mesh may lie
                // at or just under the volume's lower face, where the bare point would count as
                // outside.
                if (onMesh && Reaches(Spawn(), onMesh->position, NavMesh::AllAreas, kHider) &&
                    Inside(*v, onMesh->position + glm::vec3(0, 0.3f, 0)))
                    ++walked;
            }
        // At least 6 of the 9 samples must pass, so props may cover up to three of them.
        EXPECT_GE(walked, 6) << v->name;
    }
}

TEST_P(Maps, VolumesAreTriggersOffTheSightLayersWithTheirBehaviour) {
    int hides = 0, sounds = 0;
    for (BoxCollider* box : world->FindObjectsOfType<BoxCollider>()) {
        Entity& e = box->GetEntity();
        // Walls, floors and other boxes carry neither behaviour and are skipped; only the volumes'
        // colliders are judged below.
        if (!e.GetComponent<HidePlace>() && !e.GetComponent<SoundCreator>()) continue;
        EXPECT_TRUE(box->IsTrigger()) << e.Name();
        EXPECT_EQ(e.Layer(), Layers::IgnoreRaycast) << e.Name();
        // Sight rays must pass through these volumes. If their layer were in the sight mask, the
        // volume itself could block the view of whatever stands in or behind it.
        EXPECT_EQ(Layers::SightMask & Layers::Bit(e.Layer()), 0) << e.Name();
        if (auto* sound = e.GetComponent<SoundCreator>()) {
            EXPECT_EQ(sound->_soundType, SoundType::Branch) << e.Name();
            ++sounds;
        } else {
            ++hides;
        }
    }
    // The loop sees only volumes that did get their behaviour, so one built without it would go
    // unnoticed there. Comparing the totals with the layout catches it.
    EXPECT_EQ(hides, static_cast<int>(Layout().VolumesOfKind("hide").size()));
    EXPECT_EQ(sounds, static_cast<int>(Layout().VolumesOfKind("sound").size()));
    // Pick-ups ignore monsters: the level's collision matrix is in force.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Pickup, Layers::Monster));
}

// The layer is the whole visible result of hiding: it goes from Hider to Hide and back. The
// monster's vision mask leaves out Hide, as the scene test below checks, and that is what takes a
// hidden hider out of its sight.
TEST_P(Maps, AHiderWalkingIntoAHidingPlaceHidesAndComesOutWhenItLeaves) {
    const LayoutVolume& v = *Layout().VolumesOfKind("hide").front();
    Entity* hider = world->CreateEntity("Hider");
    hider->SetLayer(Layers::Hider);
    hider->AddComponent<BoxCollider>()->SetSize({0.8f, 1.0f, 0.8f});
    hider->AddComponent<Hider>();
    const glm::vec3 inside = v.pose.position;
    // Well clear of the box: for an unrotated volume 2 wide the hider's centre stands 4 from the
    // volume's centre, so its near side is at 3.6 while the volume ends at 1.
    const glm::vec3 outside = v.pose.position + glm::vec3(v.size.x + 2, 0, 0);
    hider->Transform().SetPosition(outside);
    // The hider is moved by setting its position, so a few frames must run before the trigger's
    // effect on its layer can be read. This first check also shows that it does not start out
    // hidden.
    Steps(3);
    EXPECT_EQ(hider->Layer(), Layers::Hider);
    hider->Transform().SetPosition(inside);
    Steps(3);
    EXPECT_EQ(hider->Layer(), Layers::Hide);
    hider->Transform().SetPosition(outside);
    Steps(3);
    EXPECT_EQ(hider->Layer(), Layers::Hider);
}

TEST(MapTexts, TheGameCarriesTheCommittedLayouts) {
    // Found from this source file's path as it was at compile time, so the test needs the source
    // tree to be where it was built.
    const auto folder = std::filesystem::path(__FILE__).parent_path() / "../../../content/levels/maps";
    std::vector<std::string_view> expected = {"Farm.json", "House.json", "Saloon.json"};
    EXPECT_EQ(MapTexts::Files(), expected);
    for (std::string_view file : expected) {
        // Binary mode keeps line endings as they are on disk, so the comparison is byte for byte
        // on every platform.
        std::ifstream in(folder / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(MapTexts::Text(file), text.str()) << file;
    }
    EXPECT_TRUE(MapTexts::Text("Nowhere.json").empty());
    for (Scenes level : LevelScenes::kLevels)
        EXPECT_FALSE(MapTexts::Text(LevelScenes::LayoutFile(level)).empty());
    // The menu is a scene but not a level: it has no layout file, and loading a map for it must
    // fail.
    EXPECT_TRUE(LevelScenes::LayoutFile(Scenes::Menu).empty());
    LogCapture log;
    EXPECT_FALSE(LevelScenes::LoadMap(Scenes::Menu));
}

TEST(MapLayout, RefusesDamagedMatchAndLevelFieldsNamingTheEntry) {
    // These two pieces are valid, and each case below leaves out, replaces or adds to them in one
    // place. Put together unchanged they form the good text at the end, so a refusal comes from
    // the damage and not from the rest.
    const std::string points = R"("points": {"playerSpawn": [[0, 0, 0]], "enemySpawner": [[0, 0, 0]]})";
    const std::string match = R"("match": {"keysesCount": 2, "flaskCount": 1, "peopleCount": 3})";
    // A damaged text and a part of the message it must cause. Only that part is compared, so each
    // case names the entry and the rule it breaks: a peopleCount of 7, for example, must be
    // answered with the range from 1 to 6.
    struct Case {
        std::string text;
        const char* mentions;
    } cases[] = {
        {"{" + points + "}", "'match' is missing"},
        {R"({"match": 3, )" + points + "}", "'match' must be an object"},
        {R"({"match": {"flaskCount": 1, "peopleCount": 3}, )" + points + "}", "'keysesCount' is missing"},
        {R"({"match": {"keysesCount": 2.5, "flaskCount": 1, "peopleCount": 3}, )" + points + "}",
         "'keysesCount' must be a whole number from 0 to 100"},
        {R"({"match": {"keysesCount": 2, "flaskCount": 1, "peopleCount": 7}, )" + points + "}",
         "'peopleCount' must be a whole number from 1 to 6"},
        {R"({"match": {"keysesCount": 2, "flaskCount": -1, "peopleCount": 2}, )" + points + "}",
         "'flaskCount'"},
        {"{" + match + R"(, "points": {"enemySpawner": [[0, 0, 0]]}})", "'playerSpawn' needs at least one"},
        {"{" + match + R"(, "points": {"playerSpawn": [[0, 0, 0]]}})", "'enemySpawner' needs exactly one"},
        {"{" + match + ", " + points +
             R"(, "volumes": [{"name": "gravel", "kind": "sound", "position": [0,0,0], "size": [1,1,1], "sound": "Gravel"}]})",
         "volumes[0] 'gravel': 'sound' \"Gravel\" is not a sound"},
        {"{" + match + ", " + points +
             R"(, "volumes": [{"name": "hay", "kind": "sound", "position": [0,0,0], "size": [1,1,1]}]})",
         "volumes[0] 'hay': 'sound' is missing"},
        {"{" + match + ", " + points +
             R"(, "geometry": [{"name": "wall", "position": [0,0,0], "size": [1,1,1], "color": [1, 2, 0]}]})",
         "geometry[0] 'wall': 'color' must be three numbers"},
        {"{" + match + ", " + points + R"(, "geometry": [{"name": "wall"}]})", "'position' is missing"},
        {"{" + match + ", " + points +
             R"(, "volumes": [{"name": "pad", "kind": "trampoline", "position": [0,0,0], "size": [1,1,1], "jumpHeight": -1}]})",
         "volumes[0] 'pad': 'jumpHeight' must be a number of at least 0.1"},
        {"{" + match + ", " + points +
             R"(, "platforms": [{"name": "disc", "kind": "rotating", "position": [0,0,0], "size": [1,1,1], "rotationSpeed": "fast"}]})",
         "platforms[0] 'disc': 'rotationSpeed' must be a number"},
        {"{" + match + ", " + points +
             R"(, "platforms": [{"name": "lift", "kind": "sliding", "position": [0,0,0], "size": [1,1,1]}]})",
         "platforms[0] 'lift': 'kind' must be \"moving\" or \"rotating\""},
        {"{" + match + ", " + points +
             R"(, "platforms": [{"name": "lift", "kind": "moving", "position": [0,0,0], "size": [1,1,1]}]})",
         "platforms[0] 'lift': 'waypoints' must list one point or more"},
        {"{" + match + ", " + points +
             R"(, "platforms": [{"name": "disc", "kind": "rotating", "position": [0,0,0], "size": [1,0,1]}]})",
         "platforms[0] 'disc': 'size' must be positive"},
        {"{" + match + ", " + points + R"(, "costChangers": ["nowhere"]})",
         "'costChangers' names \"nowhere\""},
    };
    for (const Case& c : cases) {
        // A new capture for each case; with a shared one, the error logged by an earlier case
        // would satisfy the check for all later ones, as they use the same file name.
        LogCapture log;
        const MapLayoutResult result = LevelScenes::ParseMap(c.text, "maps/Broken.json");
        EXPECT_FALSE(result) << c.text;
        // The reason must reach both the caller, through `error`, and the log, each time with the
        // name of the file.
        EXPECT_NE(result.error.find("maps/Broken.json: "), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "maps/Broken.json")) << c.text;
    }
    const MapLayoutResult good = LevelScenes::ParseMap("{" + match + ", " + points + "}", "maps/Good.json");
    ASSERT_TRUE(good) << good.error;
    // The three values differ, so a parser that mixed up two of the fields would be noticed.
    EXPECT_EQ(good.match.keysesCount, 2);
    EXPECT_EQ(good.match.flaskCount, 1);
    EXPECT_EQ(good.match.peopleCount, 3);
}

namespace {

// Fixture that loads the level as a registered scene, with its spawner, Map and Gameplay, and not
// just the layout's geometry. Registering has to come before loading by name. Its own `map` is
// parsed separately and serves as the expected result.
class LevelScene : public testing_support::WorldFixture, public testing::WithParamInterface<Scenes> {
protected:
    void SetUp() override {
        LevelScenes::Register(*world);
        ASSERT_TRUE(world->LoadScene(SceneName(GetParam())));
        Step();
        map = LevelScenes::LoadMap(GetParam());
        ASSERT_TRUE(map) << map.error;
    }
    static std::vector<glm::vec3> Positions(const PointList& points) {
        std::vector<glm::vec3> out;
        // A missing point becomes NaN, which equals nothing, not even itself. The comparison then
        // fails at that place instead of crashing on a null or shortening the list.
        for (const auto& p : points) out.push_back(p ? p->Transform().Position() : glm::vec3(NAN));
        return out;
    }
    // The layout's side of the comparison. Lists are compared as vectors, so the number of points,
    // their order and their exact coordinates must all agree.
    std::vector<glm::vec3> Positions(std::string_view list) const {
        std::vector<glm::vec3> out;
        for (const LayoutPose& p : map.layout->Points(list)) out.push_back(p.position);
        return out;
    }
    MapLayoutResult map;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryMap, LevelScene, testing::ValuesIn(LevelScenes::kLevels), MapName);

TEST_P(LevelScene, PlacesTheMonstersSpawnerWithItsPatrolAndTheLevelsSenses) {
    auto* spawner = world->FindObjectOfType<EnemySpawner>();
    ASSERT_NE(spawner, nullptr);
    const LayoutPose& pose = map.layout->Points("enemySpawner")[0];
    EXPECT_EQ(spawner->Transform().Position(), pose.position);
    // The position is compared exactly, but the angle is read back from the transform's rotation
    // and gets a small tolerance for rounding.
    EXPECT_NEAR(spawner->Transform().EulerAngles().y, pose.rotation.y, 1e-3f);
    EXPECT_EQ(Positions(spawner->patrolPoints), Positions("patrolPoints"));
    ASSERT_TRUE(spawner->data);
    EXPECT_EQ(spawner->data->visionType, VisionType::SimpleVision);
    // The type value and the parameter object are stored separately and must agree, so both are
    // checked, here and for hearing below.
    auto* vision = dynamic_cast<SimpleVision*>(spawner->data->visionParameters.get());
    ASSERT_NE(vision, nullptr);
    EXPECT_EQ(vision->mask & Layers::Bit(Layers::Hide), 0);
    EXPECT_EQ(spawner->data->hearingType, HearingType::SimpleHearing);
    ASSERT_NE(dynamic_cast<SimpleHearing*>(spawner->data->hearingParameters.get()), nullptr);
    // The scene's level is the map's layout.
    auto* level = world->FindObjectOfType<LevelInstance>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Layout().name, map.layout->name);
    EXPECT_TRUE(NavMesh::MeshFor(kHider));
}

TEST_P(LevelScene, BuildsAMapWhoseListsAndCountsAreTheLayoutsAndAGameplayThatRunsIt) {
    // This local hides the fixture's member of the same name, which is why the layout's values are
    // read through `this->map`.
    Map* map = Map::Instance();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(world->FindObjectOfType<Map>(), map);
    EXPECT_EQ(map->KeysCount(), this->map.match.keysesCount);
    EXPECT_EQ(map->FlaskCount(), this->map.match.flaskCount);
    EXPECT_EQ(Positions(map->PlayerSpawn()), Positions("playerSpawn"));
    EXPECT_EQ(Positions(map->KeyPoints()), Positions("keyPoints"));
    EXPECT_EQ(Positions(map->FlaskPoints()), Positions("flaskPoints"));
    EXPECT_EQ(Positions(map->BoosterPoints()), Positions("boosterPoints"));
    EXPECT_EQ(Positions(map->_hiderPlaces), Positions("hiderPlaces"));
    // The flask and booster points keep their rotation for the pick-ups placed there.
    const auto& flasks = this->map.layout->Points("flaskPoints");
    for (std::size_t i = 0; i < flasks.size(); ++i)
        EXPECT_NEAR(map->FlaskPoints()[i]->Transform().EulerAngles().y, flasks[i].rotation.y, 1e-3f);
    ASSERT_NE(map->EnemySpawner(), nullptr);
    // The Map must refer to the spawner that stands in the scene, and Gameplay below to this same
    // Map.
    EXPECT_EQ(map->EnemySpawner(), world->FindObjectOfType<EnemySpawner>());

    auto* gameplay = world->FindObjectOfType<Gameplay>();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->_map.Get(), map);
    EXPECT_EQ(gameplay->_peopleCount, this->map.match.peopleCount);
}

TEST_P(Maps, DrawsEveryColouredPieceWithoutChangingItsCollider) {
    std::size_t coloured = 0;
    // has_value() adds 1 for a piece with a colour and 0 for one without, so the sum is the number
    // of renderers expected.
    for (const LayoutGeometry& g : Layout().geometry) coloured += g.color.has_value();
    for (const char* kind : {"hide", "trampoline"})
        for (const LayoutVolume* v : Layout().VolumesOfKind(kind)) coloured += v->color.has_value();
    for (const LayoutPlatform& p : Layout().platforms) coloured += p.color.has_value();
    const auto renderers = world->FindObjectsOfType<MeshRenderer>();
    // Equality works both ways: a coloured piece that is not drawn fails, and so does a renderer
    // made for a piece without a colour or for a sound volume, which is not counted above.
    EXPECT_EQ(renderers.size(), coloured);
    EXPECT_GT(coloured, Layout().geometry.size() / 2);
    for (MeshRenderer* r : renderers) {
        // The look is a child, so the scaled box leaves the collider of its parent alone.
        Transform* parent = r->Transform().Parent();
        ASSERT_NE(parent, nullptr);
        // A scale on the parent would also stretch its collider, whose size already comes from the
        // layout.
        EXPECT_EQ(parent->LocalScale(), glm::vec3(1));
        ASSERT_TRUE(r->GetMaterial());
        EXPECT_GT(r->GetMaterial()->color.a, 0.0f);
    }
    // A ramp's plank runs from its low end up to its high end.
    for (const LayoutGeometry& g : Layout().geometry) {
        if (g.shape != LayoutShape::Ramp) continue;
        Entity* e = world->FindEntity(g.name);
        ASSERT_NE(e, nullptr) << g.name;
        Transform* look = e->Transform().Find("Look");
        ASSERT_NE(look, nullptr) << g.name;
        // In the look's unit cube this is the middle of the upper edge at the +z end. It must meet
        // the same spot of the ramp's box: for a size of (2, 3, 8) that is (0, 1.5, 4) from the
        // centre, before rotation.
        const glm::vec3 top = look->TransformPoint({0, 0.5f, 0.5f});
        const glm::vec3 highEnd =
            g.pose.position + g.pose.Rotation() * glm::vec3(0, g.size.y / 2, g.size.z / 2);
        EXPECT_LT(glm::distance(top, highEnd), 0.15f) << g.name;
    }
}

namespace {

class MapWalks : public Maps {
protected:
    // Walks an agent through `targets` in order at 6 m/s; says where it first failed to arrive in
    // fair time (the path's length at that speed, and some), or nothing when it reached them all.
    std::optional<std::string> Walk(int agentType, float radius, float height, const glm::vec3& start,
                                    const std::vector<glm::vec3>& targets, int areaMask) {
        Entity* e = world->CreateEntity("Walker");
        e->Transform().SetPosition(start);
        auto* agent = e->AddComponent<NavAgent>();
        agent->SetAgentTypeId(agentType);
        agent->SetRadius(radius);
        agent->SetHeight(height);
        agent->SetSpeed(6);
        agent->SetAcceleration(30);
        agent->SetAngularSpeed(720);
        // Set before any destination is asked for, since it decides whether the path may use
        // links.
        agent->SetAreaMask(areaMask);
        constexpr double dt = 1.0 / 30;
        Step(dt);
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const glm::vec3 target = targets[i];
            if (!agent->SetDestination(target)) return Str("no path to target ", i, " ", Describe(target));
            // Read after the destination is set, as it depends on the new path. For 12 m it gives
            // 12 / 6 * 1.5 + 3 = 6 seconds of game time, about 180 frames, so a slow machine does
            // not make the walk fail.
            const double allowed = agent->RemainingDistance() / 6.0 * 1.5 + 3.0;
            bool arrived = false;
            for (double t = 0; t < allowed && !arrived; t += dt) {
                Step(dt);
                // At 6 m/s a frame moves the agent 0.2 m, so it cannot skip over the 0.6 m circle
                // between two checks. The next target is set from wherever inside it the agent has
                // got to.
                arrived = glm::distance(e->Transform().Position(), target) <= 0.6f;
            }
            if (!arrived)
                return Str("stuck on the way to target ", i, " ", Describe(target), " at ",
                           Describe(e->Transform().Position()));
        }
        return std::nullopt;
    }
};

std::vector<glm::vec3> PositionsOf(const std::vector<LayoutPose>& poses) {
    std::vector<glm::vec3> out;
    for (const LayoutPose& p : poses) out.push_back(p.position);
    return out;
}

}  // namespace

// gtest ties an instantiation to one suite name, so this fixture needs its own although it derives
// from Maps. The tests written for Maps are not run again under it.
INSTANTIATE_TEST_SUITE_P(EveryMap, MapWalks, testing::ValuesIn(LevelScenes::kLevels), MapName);

TEST_P(MapWalks, AHiderWalksTheWholeKeyRouteAndTheMonsterItsPatrol) {
    // The computer hiders' route on foot, back to its start, from the first spawn.
    std::vector<glm::vec3> route = PositionsOf(Layout().Points("keyPoints"));
    // Closes the loop: points A, B, C become A, B, C, A, so the leg from the last point back to
    // the first is walked too.
    route.push_back(route.front());
    const auto hider = Walk(kHider, 0.5f, 1.3f, Spawn(), route, kWalkOnly);
    // gtest evaluates the streamed text only when the check fails, so the empty optional of a
    // successful walk is never dereferenced.
    EXPECT_FALSE(hider) << *hider;
    std::vector<glm::vec3> patrol = PositionsOf(Layout().Points("patrolPoints"));
    patrol.push_back(patrol.front());
    const auto monster =
        Walk(kMonster, 0.7f, 2.4f, Layout().Points("enemySpawner")[0].position, patrol, NavMesh::AllAreas);
    EXPECT_FALSE(monster) << *monster;
}

TEST_P(MapWalks, AHiderTakesEveryLink) {
    // Each link gets a new walker placed at its start, with jumps allowed, so trouble on one link
    // does not carry over to the next.
    for (const LayoutLink& l : Layout().links) {
        const auto took = Walk(kHider, 0.5f, 1.3f, l.start, {l.end}, NavMesh::AllAreas);
        EXPECT_FALSE(took) << l.name << ": " << *took;
    }
}
