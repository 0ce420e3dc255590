// What a frame would draw: only active, enabled meshes, their world placement and current material
// (a swap shows at once), transparent ones farthest first, lines in world space, live particles.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "support/WorldFixture.h"

namespace {

// Builds small worlds of entities and inspects the lists that GatherRenderList makes from them,
// without drawing anything. Each gather takes the world and the viewer's position, here the
// origin, and sorts what it finds into opaque, transparent, line and particle lists. Colours serve
// as identity tags: the tests tell which mesh landed where by its material colour or its
// translation. A list is a snapshot, so a change to the world shows only after gathering again.
class RenderListTest : public testing_support::WorldFixture {
protected:
    engine::MeshRenderer* Mesh(const char* name, glm::vec3 at, glm::vec4 color,
                               engine::Entity* parent = nullptr) {
        engine::Entity* e = world->CreateEntity(name, parent);
        e->Transform().SetPosition(at);
        auto* r = e->AddComponent<engine::MeshRenderer>();
        r->SetMaterial(std::make_shared<engine::Material>(engine::Material{name, color}));
        return r;
    }
};

TEST_F(RenderListTest, OnlyLiveMeshesAreDrawnWithTheirCurrentMaterialAndPlace) {
    engine::MeshRenderer* shown = Mesh("Shown", {1, 2, 3}, {1, 0, 0, 1});
    engine::MeshRenderer* disabled = Mesh("Disabled", {0, 0, 0}, {0, 1, 0, 1});
    // Disabling the component and deactivating a parent entity are two separate ways to hide a
    // mesh, and both have to be honoured.
    disabled->SetEnabled(false);
    engine::Entity* hiddenParent = world->CreateEntity("Hidden");
    Mesh("UnderHidden", {0, 0, 0}, {0, 0, 1, 1}, hiddenParent);
    hiddenParent->SetActive(false);
    // No material is set here, so this mesh has to come out in kDefaultMeshColor.
    world->CreateEntity("Bare")->AddComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Cone;

    engine::RenderList list = engine::GatherRenderList(*world, glm::vec3(0));
    ASSERT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(list.opaque[0].color, glm::vec4(1, 0, 0, 1));
    // Column 3 of a glm matrix holds the translation, here the entity's position.
    EXPECT_EQ(glm::vec3(list.opaque[0].model[3]), glm::vec3(1, 2, 3));
    EXPECT_EQ(list.opaque[1].mesh, engine::PrimitiveMesh::Cone);
    EXPECT_EQ(list.opaque[1].color, engine::kDefaultMeshColor);

    shown->SetMaterial(std::make_shared<engine::Material>(engine::Material{"Swapped", {0, 0, 0, 1}}));
    list = engine::GatherRenderList(*world, glm::vec3(0));
    EXPECT_EQ(list.opaque[0].color, glm::vec4(0, 0, 0, 1));
}

TEST_F(RenderListTest, ACamerasHiddenTreeIsLeftOutWithEverythingUnderItAndNothingElse) {
    engine::MeshRenderer* character = Mesh("Character", {0, 0, 0}, {1, 0, 0, 1});
    Mesh("Hat", {0, 1, 0}, {0, 1, 0, 1}, &character->GetEntity());
    Mesh("Wall", {0, 0, 5}, {0, 0, 1, 1});
    // The third argument names the root to leave out. The hat goes because it is a child of the
    // character, and the wall, which has no parent, stays.
    const engine::RenderList list = engine::GatherRenderList(*world, glm::vec3(0), &character->GetEntity());
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].color, glm::vec4(0, 0, 1, 1));
}

TEST_F(RenderListTest, SeeThroughMeshesComeAfterTheSolidOnesFarthestFirstAndInvisibleOnesNotAtAll) {
    // Created near before far, so plain creation order would fail the check. Only sorting by
    // distance from the origin puts 20 ahead of 2.
    Mesh("Near", {0, 0, 2}, {1, 1, 1, 0.5f});
    Mesh("Far", {0, 0, 20}, {1, 1, 1, 0.5f});
    Mesh("Gone", {0, 0, 5}, {1, 1, 1, 0.0f});
    // Full alpha sends this one to the opaque list, so its distance of 9 plays no part in the
    // transparent order.
    Mesh("Solid", {0, 0, 9}, {1, 1, 1, 1.0f});
    const engine::RenderList list = engine::GatherRenderList(*world, glm::vec3(0));
    ASSERT_EQ(list.opaque.size(), 1u);
    ASSERT_EQ(list.transparent.size(), 2u);
    EXPECT_EQ(list.transparent[0].model[3].z, 20.0f);
    EXPECT_EQ(list.transparent[1].model[3].z, 2.0f);
}

TEST_F(RenderListTest, LinesAreInWorldSpaceWithTheirLoopClosedAndParticlesDrawWhileAlive) {
    engine::Entity* e = world->CreateEntity("Line");
    e->Transform().SetPosition({10, 0, 0});
    auto* line = e->AddComponent<engine::LineRenderer>();
    line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // With this off the points are relative to the entity, so (1, 1, 0) comes out as (11, 1, 0)
    // from an entity at x = 10.
    line->useWorldSpace = false;
    // Closing the loop repeats the first point at the end, which turns three points into four.
    line->loop = true;
    world->CreateEntity("Dot")->AddComponent<engine::LineRenderer>()->positions = {
        {0, 0, 0}};  // one point: nothing

    auto* sparks = world->CreateEntity("Sparks")->AddComponent<engine::ParticleSystem>();
    sparks->burstCount = 5;
    // With no steady emission the burst alone decides the count, so exactly 5 particles are
    // expected.
    sparks->emissionRate = 0;
    sparks->startLifetime = 0.5f;
    sparks->Play();
    Step();

    engine::RenderList list = engine::GatherRenderList(*world, glm::vec3(0));
    ASSERT_EQ(list.lines.size(), 1u);
    ASSERT_EQ(list.lines[0].points.size(), 4u);
    EXPECT_EQ(list.lines[0].points[0], glm::vec3(10, 0, 0));
    EXPECT_EQ(list.lines[0].points[2], glm::vec3(11, 1, 0));
    EXPECT_EQ(list.lines[0].points[3], list.lines[0].points[0]);
    EXPECT_EQ(list.particles.size(), 5u);

    Steps(60);  // a second: every particle has died
    list = engine::GatherRenderList(*world, glm::vec3(0));
    EXPECT_TRUE(list.particles.empty());
}

}  // namespace
