// The monster models: one per type, each its own size and colours, each tall enough that a hider's
// facing ray (2 m above its feet) meets the AI monster's root collider, with the eye on the face and
// the step point at the feet.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/characters/MonsterModels.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldFixture.h"

namespace {
constexpr int kFirst = static_cast<int>(MonsterType::Shark);
constexpr int kLast = static_cast<int>(MonsterType::Cat);
}  // namespace

class MonsterModelsTest : public testing_support::WorldFixture {};

TEST_F(MonsterModelsTest, EveryMonsterHasItsOwnSizeAndColours) {
    for (int a = kFirst; a <= kLast; ++a) {
        const auto& la = MonsterModels::LookOf(static_cast<MonsterType>(a));
        EXPECT_EQ(std::string(la.name), MonsterTypeName(static_cast<MonsterType>(a)));
        for (int b = a + 1; b <= kLast; ++b) {
            const auto& lb = MonsterModels::LookOf(static_cast<MonsterType>(b));
            SCOPED_TRACE(std::string(la.name) + " vs " + lb.name);
            EXPECT_GE(std::abs(la.height - lb.height), 0.05f);
            EXPECT_GE(glm::distance(glm::vec3(la.primary), glm::vec3(lb.primary)), 0.15f);
        }
    }
}

TEST_F(MonsterModelsTest, ModelsAreBuiltFromPrimitivesWithEyeAndFeet) {
    for (int t = kFirst; t <= kLast; ++t) {
        const auto type = static_cast<MonsterType>(t);
        const auto& look = MonsterModels::LookOf(type);
        SCOPED_TRACE(look.name);
        engine::Entity* root = world->CreateEntity(look.name);
        const MonsterModels::Model m = MonsterModels::Build(*world, *root, type);
        ASSERT_NE(m.model, nullptr);
        const auto parts = m.model->GetComponentsInChildren<engine::MeshRenderer>(true);
        EXPECT_GE(parts.size(), 8u);
        bool wearsPrimary = false;
        for (auto* r : parts) {
            ASSERT_NE(r->GetMaterial(), nullptr);
            wearsPrimary |= r->GetMaterial()->color == look.primary;
        }
        EXPECT_TRUE(wearsPrimary);
        EXPECT_EQ(&m.visionPoint->Transform().Parent()->GetEntity(), root);
        EXPECT_FLOAT_EQ(m.visionPoint->Transform().LocalPosition().y, look.eyeHeight);
        EXPECT_GT(m.visionPoint->Transform().LocalPosition().z, 0.0f);  // on the face, in front
        EXPECT_LT(look.eyeHeight, look.height);
        EXPECT_EQ(m.stepPoint->Transform().LocalPosition(), glm::vec3(0.0f));
    }
}

// A hider 4 m away looks along a ray parallel to the line between the two positions, 2 m above it:
// level with the monster, a metre above it and a metre below. The ray must meet the monster's own
// root, the small frog and cat included.
TEST_F(MonsterModelsTest, FacingRayMeetsEveryAiMonstersRootCollider) {
    for (int t = kFirst; t <= kLast; ++t) {
        const auto type = static_cast<MonsterType>(t);
        SCOPED_TRACE(MonsterTypeName(type));
        engine::Entity* root = world->CreateEntity("Monster");
        root->Transform().SetPosition({0, 0, 0});
        MonsterModels::Build(*world, *root, type);
        engine::CapsuleCollider* c = MonsterModels::AddRootCollider(*root, type);
        EXPECT_GE(c->Height(), MonsterModels::MinColliderHeight);
        EXPECT_GE(c->Height(), MonsterModels::LookOf(type).height);
        EXPECT_FLOAT_EQ(c->Center().y, c->Height() * 0.5f);  // standing on the feet
        for (float hiderHeight : {0.0f, 1.0f, -1.0f}) {
            const glm::vec3 hider{0, hiderHeight, -4};
            const glm::vec3 up{0, MonsterModels::FacingRayHeight, 0};
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::PhysicsWorld::Of(*world).Raycast(hider + up, glm::vec3(0) - hider, &hit,
                                                                 100.0f, ~0, engine::QueryTriggers::Use))
                << hiderHeight;
            EXPECT_EQ(hit.entity.Get(), root);
        }
        world->Destroy(root);
        Step();
    }
}
