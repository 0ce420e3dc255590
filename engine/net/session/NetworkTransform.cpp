/*
 * Carries an entity's pose from the state authority to its other peers. The authority copies its
 * transform into the networked properties; elsewhere each arriving state becomes a timed sample,
 * and the render step shows a blend of those samples.
 */
#include "engine/net/session/NetworkTransform.h"

#include "engine/core/Transform.h"
#include "engine/net/session/NetworkRunner.h"

namespace engine {

NetworkTransform::Pose NetworkTransform::Blend(const Pose& a, const Pose& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

void NetworkTransform::OnSpawned() {
    if (HasStateAuthority()) {
        OnCaptureState();
        return;
    }
    // Normalized because the rotation arrives as four plain floats, while a pose needs a unit
    // quaternion.
    Transform().SetPositionAndRotation(position.Get(), glm::normalize(rotation.Get()));
    samples_.Clear();
}

void NetworkTransform::OnStateAuthorityChanged() {
    if (HasStateAuthority()) {
        // The new authority carries on from what was last received.
        Transform().SetPositionAndRotation(position.Get(), glm::normalize(rotation.Get()));
        // Samples received earlier would describe motion this peer now decides itself.
        samples_.Clear();
    }
}

void NetworkTransform::OnCaptureState() {
    position = Transform().Position();
    rotation = Transform().Rotation();
}

void NetworkTransform::OnStateArrived() {
    NetworkRunner* runner = Runner();
    if (!runner) return;
    // Stored with both the sender's state time and the local simulation time.
    samples_.Push(LastStateTime(), runner->SimulationTime(),
                  {position.Get(), glm::normalize(rotation.Get())});
}

void NetworkTransform::OnNetworkRender() {
    NetworkRunner* runner = Runner();
    if (!runner || HasStateAuthority()) return;
    Pose pose;
    if (samples_.Sample(runner->SimulationTime(), &Blend, pose))
        Transform().SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace engine
