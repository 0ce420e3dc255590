#pragma once
// The physics of one World: Bullet's collision world (btCollisionWorld over a btDbvtBroadphase) with
// every active collider in it, the 32x32 layer collision matrix, the queries and the trigger pairs.
// There is one per World, made on first use by Of(); it lives on a hidden entity named "Physics" in
// the scene kept across loads and runs as a FixedStep system (after the OnFixedStep hooks). That
// entity goes with its world; destroying it by hand takes every collider out of physics.
//
// Poses: before each fixed step's trigger pass, each query and each character move, the kinematic
// colliders are re-read from their transforms (static ones only when they joined or changed).
//
// Trigger pairs. A pair is two overlapping colliders of which at least one is a trigger and at least
// one is not static (a character mover, a navigation agent's capsule, any collider that moves with
// its transform), on layers that the matrix lets collide. Each fixed step, per pair and in a fixed
// order (exits, then enters, then stays; each by collider creation order):
//   OnTriggerEnter(other)  in the first step the two overlap,
//   OnTriggerStay(other)   in every later step they still overlap,
//   OnTriggerExit(other)   in the first step they no longer overlap.
// Exactly one of the three per pair per step, called on every live component of both entities (the
// trigger's side first), each with the other collider. No fixed steps run at time scale 0, so no
// callbacks run either. Pairs are keyed by collider identity: changing an entity's layer does not
// end a pair unless the matrix no longer lets the two layers collide.
//
// Deactivation and destruction: when a collider stops taking part (its entity is deactivated or
// destroyed, the collider is disabled or destroyed, its scene unloads), each of its pairs ends at
// once, inside that deactivation, and OnTriggerExit is raised for it on both entities while both are
// still alive (destruction deactivates first). So every enter is matched by exactly one exit: a hider
// leaves its hiding place's effect when either of them goes away, and a volume's "occupied" state
// never sticks. A side whose enter was never raised (its pair ended inside the other side's enter)
// gets no exit either. A collider that becomes active again inside a volume enters it anew at the
// next fixed step. Pairs still open when the PhysicsWorld itself goes (world shutdown) are dropped
// without callbacks.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

class btCollisionWorld;

namespace engine {

class Collider;

class PhysicsWorld final : public Component {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics of `world`, made on first use.
    static PhysicsWorld& Of(World& world);

    // Queries; see Physics.h for their meaning and defaults.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggers triggers);
    bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit* hit, int layerMask,
                  QueryTriggers triggers);
    bool CheckSphere(const glm::vec3& position, float radius, int layerMask, QueryTriggers triggers);
    std::vector<Ref<Collider>> OverlapSphere(const glm::vec3& position, float radius, int layerMask,
                                             QueryTriggers triggers);

    // The layer collision matrix (symmetric; every pair collides at first). It decides which colliders
    // block a character mover and which form trigger pairs; queries use their layer mask instead.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    // Re-reads the poses of kinematic colliders (and of static ones that changed) from their transforms.
    void SyncTransforms();
    // One fixed step: sync, then the trigger pass. The FixedStep system calls it.
    void Step();

    void OnDestroyed() override;

private:
    friend class Collider;
    friend class CharacterMover;
    struct Impl;

    void Add(Collider& collider);
    // With `notify`, the collider's trigger pairs end with OnTriggerExit on both sides.
    void Remove(Collider& collider, bool notify);
    // A setter of `collider` ran: its kind, shape or offset changed.
    void Changed(Collider& collider);
    void Sync(Collider& collider);
    btCollisionWorld& Bullet();
    // The nearest collider that `accept` takes along the ray, skipping those that contain `from`.
    bool CastRay(const glm::vec3& from, const glm::vec3& direction, float maxDistance,
                 const std::function<bool(const Collider&)>& accept, RaycastHit* hit);
    std::vector<Collider*> OverlapSphereWith(const glm::vec3& position, float radius,
                                             const std::function<bool(const Collider&)>& accept);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
