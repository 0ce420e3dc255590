// Object templates: a fresh tree per copy, declared root components, placement, failures.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
// Checks that a template turns its declared root components and its builder into a new entity tree
// on each Instantiate. Pickup notes in OnCreate what it finds at that moment, so a test can tell
// afterwards that the setup function and the builder had both run before the component started.
// PickupTemplate is the recipe the placement and lookup tests share, and the world fixture
// supplies the scene the copies land in.
struct Pickup : Component {
    int points = 0;
    // Starts at -1, which neither the default points (0) nor the template's 5 can give, so an
    // OnCreate that never ran shows up.
    int pointsAtCreate = -1;
    bool childAtCreate = false;
    void OnCreate() override {
        pointsAtCreate = points;
        childAtCreate = Transform().Find("Glow") != nullptr;
    }
};
struct Spin : Component {};

std::shared_ptr<ObjectTemplate> PickupTemplate() {
    auto t = std::make_shared<ObjectTemplate>("Pickup");
    t->WithRoot<Pickup>([](Pickup& p) { p.points = 5; }).WithRoot<Spin>().Build([](Entity& root) {
        root.GetWorld().CreateEntity("Glow", &root);
    });
    return t;
}

class Templates : public testing_support::WorldFixture {};
}  // namespace

TEST_F(Templates, EachCopyIsAFreshTreeSetUpBeforeItsComponentsStart) {
    auto t = PickupTemplate();
    Pickup* a = t->Instantiate<Pickup>(*world, {1, 2, 3});
    Pickup* b = t->Instantiate<Pickup>(*world);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "Pickup");
    EXPECT_EQ(a->pointsAtCreate, 5);
    EXPECT_TRUE(a->childAtCreate);
    EXPECT_NE(a->GetEntity().GetComponent<Spin>(), nullptr);
    EXPECT_EQ(a->Transform().Position(), glm::vec3(1, 2, 3));
    // Two missing children would both be null and compare equal, so this also fails when the
    // builder did not run.
    EXPECT_NE(a->Transform().Find("Glow"), b->Transform().Find("Glow"));
    EXPECT_EQ(&a->GetEntity().GetScene(), &world->ActiveScene());
}

TEST_F(Templates, PlacesTheCopyInWorldSpaceUnderAParent) {
    Entity* parent = world->CreateEntity("Parent");
    parent->Transform().SetPosition({10, 0, 0});
    parent->Transform().SetEulerAngles({0, 90, 0});
    const glm::quat rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    Entity* copy = PickupTemplate()->Instantiate(*world, {0, 1, 0}, rotation, parent);
    EXPECT_EQ(copy->Transform().Parent(), &parent->Transform());
    // Taken as local to the parent, {0, 1, 0} would end up at (10, 1, 0); staying at (0, 1, 0)
    // shows the position is read in world space.
    EXPECT_NEAR(glm::distance(copy->Transform().Position(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(copy->Transform().Rotation(), rotation)), 1.0f, 1e-4f);
}

TEST_F(Templates, AnswersForDeclaredRootComponentsOnly) {
    auto t = PickupTemplate();
    EXPECT_TRUE(t->HasRootComponent<Pickup>());
    EXPECT_TRUE(t->HasRootComponent<Spin>());
    EXPECT_FALSE(t->HasRootComponent<Component>());  // exact types, not bases
    const int before = world->ActiveScene().EntityCount();
    EXPECT_EQ(t->Instantiate<Component>(*world), nullptr);
    EXPECT_EQ(world->ActiveScene().EntityCount(), before);  // no copy made
}

TEST_F(Templates, ABuilderThatThrowsLeavesNoCopy) {
    ObjectTemplate broken("Broken");
    broken.WithRoot<Pickup>().Build([](Entity&) { throw std::runtime_error("bad data"); });
    EXPECT_THROW(broken.Instantiate(*world), std::runtime_error);
    Step();
    // Looked up after a full frame, so what is required is that nothing remains once a frame has
    // run, not at the instant of the throw.
    EXPECT_EQ(world->FindObjectOfType<Pickup>(true), nullptr);
    EXPECT_EQ(world->ActiveScene().EntityCount(), 0);
}
