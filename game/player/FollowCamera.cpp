#include "game/player/FollowCamera.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/ThirdPersonController.h"

void FollowCamera::Follow(const ThirdPersonController& controller) {
    CameraTarget = controller.CameraTarget;
    SnapToTarget();
}

void FollowCamera::SnapToTarget() { Place(true); }

void FollowCamera::OnActivate() {
    if (system_ == 0)
        system_ = GetWorld().AddSystem(
            engine::Phase::Draw, [this] { Place(false); }, "follow camera");
}

void FollowCamera::OnDeactivate() {
    if (system_ != 0) GetWorld().RemoveSystem(system_);
    system_ = 0;
}

float FollowCamera::ClearDistance(const glm::vec3& pivot, const glm::vec3& direction, float wanted) const {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(GetWorld());
    float clear = wanted;
    engine::RaycastHit hit;
    if (physics.Raycast(pivot, direction, &hit, wanted + CameraRadius, CollisionLayers,
                        engine::QueryTriggers::Ignore))
        clear = std::min(clear, hit.distance - CameraRadius);
    // A ray can pass beside a corner that the camera's near plane would still cut: step in until
    // a sphere there is clear (a little smaller than the kept room, so a wall it only touches
    // does not count).
    constexpr float step = 0.05f;
    while (clear > 0.0f && physics.CheckSphere(pivot + direction * clear, CameraRadius * 0.9f,
                                               CollisionLayers, engine::QueryTriggers::Ignore))
        clear -= step;
    // Rather into the character than through the wall.
    return std::max(clear, 0.0f);
}

void FollowCamera::Place(bool snap) {
    if (!CameraTarget) {
        ThirdPersonController* controller = GetWorld().FindObjectOfType<ThirdPersonController>();
        if (!controller || !controller->CameraTarget) return;
        CameraTarget = controller->CameraTarget;
        snap = true;
    }
    const engine::Transform& target = CameraTarget->Transform();
    const glm::quat rotation = target.Rotation();
    const glm::vec3 pivot = target.Position();
    const glm::vec3 wanted = rotation * Offset;
    const float length = glm::length(wanted);

    glm::vec3 position = pivot;
    if (length > 1e-4f) {
        const glm::vec3 direction = wanted / length;
        const float clear = std::min(ClearDistance(pivot, direction, length), length);
        // In at once (never through the wall), back out gliding.
        if (snap || distance_ < 0.0f || clear <= distance_)
            distance_ = clear;
        else
            distance_ = engine::Math::MoveTowards(distance_, clear, ReturnSpeed * engine::Time::DeltaTime());
        position = pivot + direction * distance_;
    }
    Transform().SetPositionAndRotation(position, rotation);
}
