// The follow camera behind the character's camera target: turning with it, keeping its near plane
// out of walls, hiding the character it has to stand in, and easing back out.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PlayerFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/FollowCamera.h"

using player_test::PlayerFixture;

namespace {
class FollowCameraTest : public PlayerFixture {
protected:
    FollowCamera* follow = nullptr;
    engine::Entity* cameraEntity = nullptr;

    // The camera is made before the character, as in a level scene, so its own hooks would run first.
    void MakeCamera() {
        cameraEntity = world->CreateEntity("Main Camera");
        cameraEntity->AddComponent<engine::Camera>();
        follow = cameraEntity->AddComponent<FollowCamera>();
    }
    glm::vec3 CameraPosition() const { return cameraEntity->Transform().Position(); }
    glm::vec3 Pivot() const { return cameraTarget->Transform().Position(); }
};
}  // namespace

TEST_F(FollowCameraTest, StaysBehindAndAboveTheTargetAndTurnsWithItTheSameFrame) {
    MakeCamera();
    MakeSettledCharacter();  // found by itself: no target was set
    EXPECT_NEAR(glm::distance(CameraPosition(), Pivot() + glm::vec3(0, 0.6f, -4.0f)), 0.0f, 1e-3f);

    controller->SetSensitivity(1.0f);
    input->LookInput({90, 20});  // yaw 90: the camera swings round to the target's -X side, above
    Step();
    const glm::vec3 expected = Pivot() + cameraTarget->Transform().Rotation() * follow->Offset;
    EXPECT_NEAR(glm::distance(CameraPosition(), expected), 0.0f, 1e-3f);
    EXPECT_LT(CameraPosition().x, Pivot().x - 3.0f);
    EXPECT_GT(CameraPosition().y, Pivot().y + 1.0f);  // a pitch down lifts the camera
    const glm::vec3 forward = cameraEntity->Transform().Forward();
    EXPECT_NEAR(glm::dot(forward, cameraTarget->Transform().Forward()), 1.0f, 1e-4f);

    // It follows the walking character.
    input->LookInput({0, 0});
    input->MoveInput({0, 1});
    Steps(30);
    EXPECT_NEAR(
        glm::distance(CameraPosition(), Pivot() + cameraTarget->Transform().Rotation() * follow->Offset),
        0.0f, 1e-3f);
}

TEST_F(FollowCameraTest, AWallBehindPullsTheCameraInFrontOfItAndItEasesBackOutWhenItGoes) {
    MakeCamera();
    MakeSettledCharacter();
    follow->Follow(*controller);
    // A wall 2 m behind the target; a trigger volume and a pick-up between them stop nothing.
    engine::BoxCollider* wall = Box("Wall", {0, 1, -2.5f}, {10, 6, 1});
    Box("Volume", {0, 1, -1.0f}, {10, 6, 0.2f})->SetIsTrigger(true);
    Box("Key", {0, 1, -1.5f}, {10, 6, 0.2f}, /*pickup layer*/ 11);
    Step();
    EXPECT_LT(CameraPosition().z, -1.7f);  // past the volume and the key
    // The whole near plane stays before the wall's face, its corners too (they lie wider than its centre).
    for (const glm::vec3& corner : cameraEntity->GetComponent<engine::Camera>()->NearPlaneCorners())
        EXPECT_GT(corner.z, -2.0f);
    EXPECT_LT(follow->CurrentDistance(), 2.1f);

    engine::Destroy(&wall->GetEntity());
    Step();
    const float oneStep = follow->CurrentDistance();
    EXPECT_LT(oneStep, glm::length(follow->Offset));  // glides out, no jump
    Steps(60);
    EXPECT_FLOAT_EQ(follow->CurrentDistance(), glm::length(follow->Offset));

    // A wall right behind the target: the camera comes in to it, never through it, and stands in
    // the character, which it then does not draw; with the wall gone it shows the character again.
    auto* body = world->CreateEntity("Body", character);
    body->Transform().SetLocalPosition({0, 0.5f, 0});
    body->AddComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Sphere;
    auto* camera = cameraEntity->GetComponent<engine::Camera>();
    EXPECT_FALSE(camera->hiddenTree);
    engine::BoxCollider* close = Box("Close", {0, 1, -0.35f}, {10, 6, 0.2f});
    Step();
    EXPECT_GT(CameraPosition().z, -0.25f);
    for (const glm::vec3& corner : camera->NearPlaneCorners()) EXPECT_GT(corner.z, -0.25f);
    EXPECT_EQ(camera->hiddenTree.Get(), character);
    engine::Destroy(&close->GetEntity());
    Steps(60);
    EXPECT_FALSE(camera->hiddenTree);
}

TEST_F(FollowCameraTest, WithoutAnyCharacterTheCameraStaysWhereItIs) {
    MakeCamera();
    cameraEntity->Transform().SetPosition({1, 2, 3});
    Steps(3);
    EXPECT_EQ(CameraPosition(), glm::vec3(1, 2, 3));
}
