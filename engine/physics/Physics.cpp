#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {
namespace {
PhysicsWorld* Current() {
    World* world = World::Current();
    return world ? &PhysicsWorld::Of(*world) : nullptr;
}
}  // namespace

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             int layerMask, QueryTriggers triggers) {
    PhysicsWorld* p = Current();
    return p && p->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
             QueryTriggers triggers) {
    PhysicsWorld* p = Current();
    return p && p->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask,
              QueryTriggers triggers) {
    PhysicsWorld* p = Current();
    return p && p->Linecast(start, end, &hit, layerMask, triggers);
}

bool Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask, QueryTriggers triggers) {
    PhysicsWorld* p = Current();
    return p && p->Linecast(start, end, nullptr, layerMask, triggers);
}

bool CheckSphere(const glm::vec3& position, float radius, int layerMask, QueryTriggers triggers) {
    PhysicsWorld* p = Current();
    return p && p->CheckSphere(position, radius, layerMask, triggers);
}

std::vector<Ref<Collider>> OverlapSphere(const glm::vec3& position, float radius, int layerMask,
                                         QueryTriggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapSphere(position, radius, layerMask, triggers) : std::vector<Ref<Collider>>{};
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* p = Current()) p->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* p = Current();
    return p && p->GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace engine::Physics
