/*
 * Places the camera once per draw on a ray from the target's position along its turned offset,
 * shortened where level geometry is in the way. Place is the centre: the draw system calls it with
 * gliding, SnapToTarget without. It asks ClearDistance how far out the camera may stand, keeps the
 * answer in distance_ for the next frame's glide, and lets InsideCharacter decide whether the
 * character is hidden from this camera.
 */
#include "game/player/FollowCamera.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/ThirdPersonController.h"

void FollowCamera::Follow(const ThirdPersonController& controller) {
    CameraTarget = controller.CameraTarget;
    Character = &controller.GetEntity();
    SnapToTarget();
}

void FollowCamera::SnapToTarget() { Place(true); }

void FollowCamera::OnActivate() {
    // Zero means not registered, so a repeated activation does not add a second system.
    if (system_ == 0)
        system_ = GetWorld().AddSystem(
            engine::Phase::Draw, [this] { Place(false); }, "follow camera");
}

void FollowCamera::OnDeactivate() {
    if (system_ != 0) GetWorld().RemoveSystem(system_);
    // Cleared so that the next activation registers again.
    system_ = 0;
}

FollowCamera::NearPlaneBall FollowCamera::NearPlane() const {
    const engine::Camera* camera = GetEntity().GetComponent<engine::Camera>();
    // With no camera component the struct's default distance and radius apply.
    if (!camera) return {};
    // Half the rectangle's diagonal reaches its corners: half sizes 0.3 and 0.4 give a radius of
    // 0.5.
    return {camera->NearPlane(), glm::length(camera->NearPlaneHalfSize())};
}

float FollowCamera::ClearDistance(const glm::vec3& pivot, const glm::vec3& direction,
                                  const glm::vec3& forward, float wanted) const {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(GetWorld());
    const NearPlaneBall plane = NearPlane();
    float clear = wanted;
    engine::RaycastHit hit;
    if (physics.Raycast(pivot, direction, &hit, wanted, CollisionLayers, engine::QueryTriggers::Ignore))
        clear = hit.distance;
    // In front of the first wall, step in until the ball that holds the near plane is clear: a ray
    // passes beside corners that the near plane's edges would cut.
    constexpr float step = 0.05f;
    // Each pass moves 0.05 towards the pivot. The loop ends at the pivot even if the ball still
    // touches a wall there.
    while (clear > 0.0f && physics.CheckSphere(pivot + direction * clear + forward * plane.ahead,
                                               plane.radius, CollisionLayers, engine::QueryTriggers::Ignore))
        clear -= step;
    // Rather into the character than through the wall.
    return std::max(clear, 0.0f);
}

bool FollowCamera::InsideCharacter(const glm::vec3& centre, float radius) const {
    if (!Character) return false;
    for (const engine::MeshRenderer* mesh : Character->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!mesh->IsActiveAndEnabled()) continue;
        // The mesh fills its unit cube: the ball against that cube's bounds in the world.
        const glm::mat4 model = mesh->Transform().LocalToWorld();
        // The bounds start inverted, so the first corner sets both.
        glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of corner choose the sides: 5 is binary 101, which gives (0.5,
            // -0.5, 0.5).
            const glm::vec3 local((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f,
                                  ((corner >> 2) & 1) - 0.5f);
            const glm::vec3 p(model * glm::vec4(local, 1.0f));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        // The clamp finds the box's nearest point to the centre. A centre inside the box is its
        // own nearest point, at distance 0.
        if (glm::distance(glm::clamp(centre, low, high), centre) < radius) return true;
    }
    return false;
}

void FollowCamera::Place(bool snap) {
    if (!CameraTarget) {
        ThirdPersonController* controller = GetWorld().FindObjectOfType<ThirdPersonController>();
        if (!controller || !controller->CameraTarget) return;
        CameraTarget = controller->CameraTarget;
        Character = &controller->GetEntity();
        // The kept distance was not measured for this target, so there is nothing to glide from.
        snap = true;
    }
    const engine::Transform& target = CameraTarget->Transform();
    const glm::quat rotation = target.Rotation();
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 pivot = target.Position();
    const glm::vec3 wanted = rotation * Offset;
    const float length = glm::length(wanted);

    glm::vec3 position = pivot;
    if (length > 1e-4f) {
        // The length test above avoids dividing by almost zero; with such an offset the camera
        // stands on the pivot.
        const glm::vec3 direction = wanted / length;
        // In at once (never through the wall), back out gliding: each frame it looks no farther out
        // than the glide reaches, and takes the farthest clear place up to there.
        const float reach = snap || distance_ < 0.0f
                                ? length
                                : std::min(length, distance_ + ReturnSpeed * engine::Time::DeltaTime());
        // At 6 metres a second and a frame of 0.1 seconds, a camera held at 1 metre may look out
        // to 1.6. A nearer wall shortens that in the same frame.
        distance_ = ClearDistance(pivot, direction, forward, reach);
        position = pivot + direction * distance_;
    }
    Transform().SetPositionAndRotation(position, rotation);
    if (auto* camera = GetEntity().GetComponent<engine::Camera>()) {
        const NearPlaneBall plane = NearPlane();
        const bool inside = InsideCharacter(position + forward * plane.ahead, plane.radius);
        // Written at every placement, so the character is drawn again as soon as the camera is out
        // of it.
        camera->hiddenTree = inside ? Character.Get() : nullptr;
    }
}
