#include "game/online/OnlineRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/net/session/NetworkRunner.h"

void OnlineRotator::OnNetworkTick() {
    engine::Entity* part = _rotation.Get();
    engine::NetworkRunner* runner = Runner();
    if (!part || !runner) return;
    const float degrees = _rotationSpeed * runner->DeltaTime();
    engine::Transform& t = part->Transform();
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}
