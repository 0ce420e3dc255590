/*
 * Checks the path a level layout takes from JSON text to a live scene. The loader tests parse a
 * file or an inline string and compare the resulting layout field by field, the refusal test feeds
 * broken strings and reads the error text, and the build test turns the yard into a world and
 * probes it with physics and navigation queries. The yard's JSON is shared by the reading test and
 * the build test, so its order, counts and positions are fixed by the numbers in both. Inline
 * texts are given a path as well, since default names and error messages are made from it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/levels/LevelInstance.h"
#include "content/levels/LevelLayoutBuilder.h"
#include "content/levels/LevelLayoutLoader.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavArea.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// The JSON lies beside this source file. __FILE__ is the path the compiler was given, so the
// source tree has to be reachable under that same path when the tests run.
std::filesystem::path TestYard() { return std::filesystem::path(__FILE__).parent_path() / "TestYard.json"; }

// Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one. After a failed load the empty layout goes back to the caller, where
// the agent count in ReadsTheTestYard stops that test before it indexes anything.
LevelLayout LoadTestYard() {
    auto result = LevelLayoutLoader::Load(TestYard());
    EXPECT_TRUE(result) << result.error;
    return result ? *result.layout : LevelLayout{};
}

}  // namespace

TEST(LevelLayoutLoader, ReadsTheTestYard) {
    const LevelLayout layout = LoadTestYard();
    EXPECT_EQ(layout.name, "TestYard");
    ASSERT_EQ(layout.agents.size(), 2u);
    EXPECT_EQ(layout.agents[1].agentTypeId, 1);
    EXPECT_FLOAT_EQ(layout.agents[1].agentRadius, 0.7f);
    EXPECT_FLOAT_EQ(layout.agents[1].agentMaxSlope, 40);

    // The indices below follow the order of entries in the JSON: 2 is the piece on layer 9, 4 the
    // ramp, 5 the one agents may not walk on, and 6 a mesh of four triangles (12 indices). A new
    // piece belongs at the end of the list, with this count raised.
    ASSERT_EQ(layout.geometry.size(), 7u);
    const LayoutGeometry& ramp = layout.geometry[4];
    EXPECT_EQ(ramp.shape, LayoutShape::Ramp);
    EXPECT_EQ(ramp.pose.rotation, glm::vec3(0, 180, 0));
    EXPECT_EQ(layout.geometry[2].layer, 9);
    EXPECT_FALSE(layout.geometry[5].walkable);
    EXPECT_TRUE(layout.geometry[0].walkable);
    EXPECT_EQ(layout.geometry[6].indices.size(), 12u);

    const std::vector<std::string> lists = {"playerSpawn", "keyPoints",    "flaskPoints", "boosterPoints",
                                            "hiderPlaces", "patrolPoints", "enemySpawner"};
    // The lists are compared by position as well as by name. Their order is not alphabetical, so a
    // loader that sorted the keys would fail here.
    ASSERT_EQ(layout.points.size(), lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(layout.points[i].first, lists[i]);
    EXPECT_EQ(layout.Points("keyPoints").size(), 4u);
    EXPECT_EQ(layout.Points("keyPoints")[2].position, glm::vec3(20, 0, 0));
    EXPECT_EQ(layout.Points("flaskPoints")[0].rotation, glm::vec3(0, 45, 0));
    // Asking for a list the layout lacks gives an empty result, not an error.
    EXPECT_TRUE(layout.Points("noSuchList").empty());

    ASSERT_EQ(layout.VolumesOfKind("hide").size(), 2u);
    const auto sound = layout.VolumesOfKind("sound");
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0]->sound, SoundType::Branch);
    EXPECT_EQ(layout.VolumesOfKind("navArea")[0]->area, 3);

    ASSERT_EQ(layout.links.size(), 1u);
    EXPECT_EQ(layout.links[0].name, "eastJump");
    EXPECT_EQ(layout.links[0].area, 2);
    EXPECT_TRUE(layout.links[0].bidirectional);
    EXPECT_FLOAT_EQ(layout.links[0].costModifier, -1);
    EXPECT_EQ(layout.links[0].agentType, -1);
}

// The text has no name, agents or points, and its one box and one link hold little beyond
// positions, so nearly all the values checked here are the loader's fallbacks.
TEST(LevelLayoutLoader, LeavesOutOptionalFieldsAndIgnoresUnknownKeys) {
    const auto result = LevelLayoutLoader::Parse(R"({
        "editorNote": "kept out",
        "geometry": [{"position": [0, -0.5, 0], "size": [10, 1, 10], "colour": "grey"}],
        "links": [{"start": [0, 0, 0], "end": [1, 0, 0]}]
    })",
                                                 "levels/Small.json");
    ASSERT_TRUE(result) << result.error;
    const LevelLayout& layout = *result.layout;
    // Without a name in the text, the layout takes the file name less its folder and extension:
    // levels/Small.json gives Small.
    EXPECT_EQ(layout.name, "Small");
    // A layout that lists no agents still gets one, with id 0.
    ASSERT_EQ(layout.agents.size(), 1u);
    EXPECT_EQ(layout.agents[0].agentTypeId, 0);
    const LayoutGeometry& g = layout.geometry.at(0);
    // An entry without a name is called after its kind and its index in the list, hence geometry0
    // here and link0 below.
    EXPECT_EQ(g.name, "geometry0");
    EXPECT_EQ(g.shape, LayoutShape::Box);
    EXPECT_EQ(g.layer, 0);
    EXPECT_TRUE(g.walkable);
    EXPECT_EQ(g.pose.rotation, glm::vec3(0.0f));
    EXPECT_EQ(layout.links.at(0).name, "link0");
    EXPECT_TRUE(layout.links[0].enabled);
    EXPECT_TRUE(layout.points.empty());
    // Unknown keys (a misspelt "colour" among them) are ignored; what the level scenes read is absent.
    EXPECT_FALSE(g.color);
    // Absent match settings stay unset, so a reader can tell "not given" from counts of zero.
    EXPECT_FALSE(layout.match);
    EXPECT_TRUE(layout.platforms.empty());
    EXPECT_TRUE(layout.costChangers.empty());
}

TEST(LevelLayoutLoader, ReadsWhatTheLevelScenesBuild) {
    const auto result = LevelLayoutLoader::Parse(R"({
        "match": {"keysesCount": 4, "flaskCount": 2, "peopleCount": 3},
        "geometry": [{"name": "wall", "position": [0, 1, 0], "size": [1, 2, 1], "color": [0.5, 0.25, 1]}],
        "volumes": [
            {"name": "gravel", "kind": "sound", "position": [0, 0, 0], "size": [1, 1, 1], "sound": "Teleport", "surface": "gravel"},
            {"name": "pad", "kind": "trampoline", "position": [0, 0, 0], "size": [1, 1, 1], "jumpHeight": 3.5},
            {"name": "low", "kind": "trampoline", "position": [0, 0, 0], "size": [1, 1, 1]},
            {"name": "bush", "kind": "hide", "position": [0, 0, 0], "size": [1, 1, 1], "jumpHeight": -1}
        ],
        "links": [{"name": "jump", "start": [0, 0, 0], "end": [1, 0, 0]}],
        "platforms": [
            {"name": "lift", "kind": "moving", "position": [1, 0, 1], "size": [2, 0.5, 2],
             "waypoints": [[1, 3, 1], [1, 0, 1]], "speed": 2, "delay": 0.5},
            {"kind": "rotating", "position": [0, 0, 0], "size": [3, 0.2, 3], "rotation": [0, 45, 0], "color": [0, 0, 1]}
        ],
        "costChangers": ["jump"]
    })",
                                                 "levels/Park.json");
    ASSERT_TRUE(result) << result.error;
    const LevelLayout& layout = *result.layout;
    // An assertion and not an expectation, because the optional is dereferenced on the next lines.
    ASSERT_TRUE(layout.match);
    EXPECT_EQ(layout.match->keysesCount, 4);
    EXPECT_EQ(layout.match->flaskCount, 2);
    EXPECT_EQ(layout.match->peopleCount, 3);
    // Three colour numbers are enough; alpha is filled in as 1. The fractions in this text that
    // are compared with == are exact in binary, such as 0.5 and 0.25, so they need no tolerance.
    EXPECT_EQ(layout.geometry.at(0).color, glm::vec4(0.5f, 0.25f, 1, 1));
    const auto& v = layout.volumes;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].sound, SoundType::Teleport);
    EXPECT_FALSE(v[0].color);
    EXPECT_EQ(v[1].jumpHeight, 3.5f);
    EXPECT_FALSE(v[2].jumpHeight);  // the trampoline's own height
    // The text does give this volume a jumpHeight of -1. For a hide volume the value is neither
    // stored nor a reason to refuse the layout.
    EXPECT_FALSE(v[3].jumpHeight);  // a hiding place has none to read
    ASSERT_EQ(layout.platforms.size(), 2u);
    const LayoutPlatform& lift = layout.platforms[0];
    // The platform's kind is kept as a flag: "moving" gives true and "rotating" gives false.
    EXPECT_TRUE(lift.moving);
    EXPECT_EQ(lift.pose.position, glm::vec3(1, 0, 1));
    EXPECT_EQ(lift.size, glm::vec3(2, 0.5f, 2));
    // Waypoints come through as written and in order, with the platform's position not added. An
    // offset reading would turn the first one into (2, 3, 2).
    EXPECT_EQ(lift.waypoints, (std::vector<glm::vec3>{{1, 3, 1}, {1, 0, 1}}));
    EXPECT_EQ(lift.speed, 2.0f);
    EXPECT_EQ(lift.delay, 0.5f);
    EXPECT_FALSE(lift.color);
    const LayoutPlatform& disc = layout.platforms[1];
    EXPECT_FALSE(disc.moving);
    // The index counts all platforms, not just the unnamed ones: this is the second entry, so it
    // is platform1 although the first has a name of its own.
    EXPECT_EQ(disc.name, "platform1");
    EXPECT_EQ(disc.pose.rotation, glm::vec3(0, 45, 0));
    // The text gives no rotation speed, so 30 is the loader's default.
    EXPECT_EQ(disc.rotationSpeed, 30.0f);
    EXPECT_EQ(disc.color, glm::vec4(0, 0, 1, 1));
    // A cost changer is stored as the name of a link, here the jump link from the same text.
    EXPECT_EQ(layout.costChangers, (std::vector<std::string>{"jump"}));
}

// Each case breaks one rule in an otherwise small layout. Some values sit just past a limit: layer
// 32 where 31 is the last, area 16 where 15 is, and index 3 in a mesh whose three vertices are
// numbered 0 to 2. Others, such as 1e300, are valid JSON numbers too large for a float, so the
// range has to be checked before the value is narrowed.
TEST(LevelLayoutLoader, RefusesDamagedLayoutsNamingFileAndEntry) {
    struct Case {
        const char* text;
        // A fragment looked for anywhere in the error, so a case may start at the entry's name and
        // leave out its list and index.
        const char* mentions;
    } cases[] = {
        {R"({"geometry": [ {"size": [1, 1, 1] )", "not valid JSON"},
        {R"([1, 2])", "must be a JSON object"},
        {R"({"geometry": {"floor": 1}})", "'geometry' must be an array"},
        {R"({"geometry": [{"name": "floor", "position": [0, 0, 0]}]})",
         "geometry[0] 'floor': 'size' is missing"},
        {R"({"geometry": [{"name": "floor", "position": [0, 0, 0], "size": [1, -1, 1]}]})",
         "'floor': 'size' must be positive"},
        {R"({"geometry": [{"name": "w", "position": [0, 0, 0], "size": [1, 1]}]})",
         "'w': 'size' must be an array of three"},
        {R"({"geometry": [{"name": "w", "type": "cone", "position": [0, 0, 0], "size": [1, 1, 1]}]})",
         "'w': 'type' must be"},
        {R"({"geometry": [{"name": "w", "position": [0, 0, 0], "size": [1, 1, 1], "layer": 32}]})",
         "'w': 'layer' must be a whole number from 0 to 31"},
        {R"({"geometry": [{"name": "w", "position": [0, 0, 0], "size": [1, 1, 1], "layer": -1e300}]})",
         "'w': 'layer' must be a whole number from 0 to 31"},
        {R"({"geometry": [{"name": "w", "position": [0, 0, 0], "size": [1, 1, 1], "walkable": "yes"}]})",
         "'w': 'walkable' must be true or false"},
        {R"({"geometry": [{"name": "w", "position": [0, 0, 0], "size": [1, 1, 1], "area": 2.5}]})",
         "'w': 'area' must be a whole number"},
        {R"({"geometry": [{"name": "m", "type": "mesh", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0, 1, 3]}]})",
         "'m': 'indices' holds 3"},
        {R"({"geometry": [{"name": "m", "type": "mesh", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0, 1]}]})",
         "'m': 'indices' must be"},
        {R"({"geometry": [{"position": [0, 0, 1e300], "size": [1, 1, 1]}]})",
         "geometry[0]: 'position' is out of range"},
        {R"({"points": {"keyPoints": [[0, 0, 0], [1, 0]]}})", "points 'keyPoints'[1]: the position must be"},
        {R"({"points": {"keyPoints": [{"rotation": [0, 0, 0]}]}})",
         "points 'keyPoints'[0]: 'position' is missing"},
        {R"({"volumes": [{"name": "bush", "position": [0, 0, 0], "size": [1, 1, 1]}]})",
         "volumes[0] 'bush': 'kind' is missing"},
        {R"({"volumes": [{"name": "mud", "kind": "navArea", "position": [0, 0, 0], "size": [1, 1, 1], "area": 16}]})",
         "'mud': 'area' must be a whole number from 0 to 15"},
        {R"({"links": [{"name": "gap", "start": [0, 0, 0]}]})", "links[0] 'gap': 'end' is missing"},
        {R"({"links": [{"name": "gap", "start": [0,0,0], "end": [1,0,0]}, {"name": "gap", "start": [0,0,0], "end": [1,0,0]}]})",
         "links[1] 'gap': repeats the link name"},
        {R"({"links": [{"name": "gap", "start": [0,0,0], "end": [1,0,0], "agentType": 4}]})",
         "'gap': 'agentType' 4 is not one of"},
        {R"({"agents": [{"id": 0, "radius": -1}]})", "agents[0]: radius and maxClimb must not be negative"},
        {R"({"agents": [{"id": 0}, {"id": 0, "name": "Big"}]})", "agents[1] 'Big': repeats an agent id"},
        {R"({"areas": [{"id": 3, "name": "Mud", "cost": -2}]})",
         "areas[0] 'Mud': 'cost' must not be negative"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case. All cases use the same file name, so with one shared
        // capture the first message would satisfy the check for the rest.
        LogCapture log;
        const auto result = LevelLayoutLoader::Parse(c.text, "levels/Broken.json");
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find("levels/Broken.json: "), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "levels/Broken.json")) << c.text;
    }
    // A file that cannot be opened is reported through the same result, with the path in front of
    // the reason, and not by an exception.
    const auto missing = LevelLayoutLoader::Load("/nonexistent/Nowhere.json");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("/nonexistent/Nowhere.json: cannot be read"), std::string::npos);
}

class LevelLayoutBuild : public testing_support::WorldFixture {};

// The order of the parts matters: the last one replaces the scene, so any new check that uses the
// level or its entities has to come before it.
TEST_F(LevelLayoutBuild, BuildsCollidersNavMeshesPointsAndLinks) {
    LevelInstance* level = LevelLayoutBuilder::Build(world->ActiveScene(), LoadTestYard());
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->BakeErrors().empty());
    EXPECT_GT(level->BakeMilliseconds(), 0.0);
    ASSERT_TRUE(level->Surface());
    // One mesh is baked for each agent type, and the yard lists two.
    EXPECT_EQ(level->Surface()->Meshes().size(), 2u);

    // Static colliders: the floor, the wall on its layer, and the ramp's slope halfway up.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, -3}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_EQ(hit.entity->Name(), "floor");
    // The mask 1 << 9 lets the ray meet layer 9 alone, so a hit shows that the layer read from the
    // JSON reached the collider.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10, 1 << 9));
    EXPECT_EQ(hit.entity->Name(), "wallNorth");
    EXPECT_NEAR(hit.point.z, 4.75f, 1e-4f);
    // A point on the slope tells a true ramp from a box of the same size, which would be hit at
    // its full height.
    ASSERT_TRUE(Physics::Raycast({-10, 5, -4.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.entity->Name(), "deckRamp");
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);

    // Navigation: every key point can be reached from the spawn (up the ramp, over the link).
    const glm::vec3 spawn = level->Layout().Points("playerSpawn")[0].position;
    for (const LayoutPose& key : level->Layout().Points("keyPoints")) {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath(spawn, key.position, NavMesh::AllAreas, path));
        // The status is checked as well as the return value, because a query can also end in a
        // path that stops short, as the one below does.
        EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete) << key.position.x << " " << key.position.z;
    }
    NavMeshPath jumpless;
    // Clearing the Jump bit from the mask closes the eastJump link. The third key point, at x 20,
    // can then be approached but not reached, which proves that the complete path above used the
    // link.
    NavMesh::CalculatePath(spawn, {20, 0, 0}, NavMesh::AllAreas & ~NavArea::MaskOf(NavArea::Jump), jumpless);
    EXPECT_EQ(jumpless.Status(), NavMeshPathStatus::Partial);
    // The mud volume and its cost, on the meshes of both agent types.
    for (int agentType : {0, 1}) {
        const auto mud = NavMesh::SamplePosition({8, 0, 8}, 0.5f, NavMesh::AllAreas, agentType);
        // The sample is an optional, so it has to hold a value before the area is read from it.
        ASSERT_TRUE(mud);
        EXPECT_EQ(mud->area, 3);
        EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(3, agentType), 4);
    }
    // Not walkable: the table's top; the wide agent's mesh keeps further from the wall.
    EXPECT_FALSE(NavMesh::SamplePosition({10, 1, -5}, 0.3f));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 4.75f - 0.6f}, 0.2f, NavMesh::AllAreas, 0));
    // The point lies at z 4.15, 0.6 from the wall's face at 4.75. Agent 1 has a radius of 0.7, so
    // its mesh ends near 4.05, and a search of 0.05 cannot bridge the 0.1 between them. The 0.2
    // used for agent 0 could, so the two search distances must not be swapped.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 4.75f - 0.6f}, 0.05f, NavMesh::AllAreas, 1));

    // Point entities and the link.
    const auto keys = level->Points("keyPoints");
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[1]->Transform().Position(), glm::vec3(10, 0, 10));
    const auto spawner = level->Points("enemySpawner");
    ASSERT_EQ(spawner.size(), 1u);
    EXPECT_NEAR(spawner[0]->Transform().EulerAngles().y, 180, 1e-3f);
    // Held as a Ref because it is tested again after the scene is gone, when a plain pointer would
    // dangle.
    const Ref<NavMeshLink> link = level->Link("eastJump");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->IsConnected());
    EXPECT_EQ(link->Area(), NavArea::Jump);
    EXPECT_FALSE(level->Link("nothing"));
    EXPECT_EQ(level->Volumes("hide").size(), 2u);

    // It all goes with the scene.
    world->RegisterScene("Empty", [](Scene&) {});
    // From here on the level pointer must not be used. The checks wait for two steps, which give
    // the scene change time to finish.
    world->LoadScene("Empty");
    Step();
    Step();
    // A Ref turns false once the object it points to has been destroyed.
    EXPECT_FALSE(link);
    EXPECT_FALSE(NavMesh::MeshFor(0));
}
