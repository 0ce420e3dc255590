/*
 * Ties a collider to its PhysicsWorld: activation adds it, deactivation or destruction removes it,
 * and setters store their value and then report the change. While world_ yields null, setters only
 * store.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletUtil.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Ids count up and are not reused, so a new collider at a freed one's address still differs from
// it.
std::uint64_t gNextColliderId = 1;
}

Collider::Collider() : id_(gNextColliderId++) {}

Collider::~Collider() {
    // Normally gone already (deactivation comes first); never leave Bullet a freed object.
    if (PhysicsWorld* world = world_.Get()) world->Remove(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    // Only turning the flag on is refused; false passes through, as it agrees with a fixed kind.
    if (kindFixed_ && trigger) {
        Log::Warning(Str("Collider on '", Name(), "' cannot be a trigger"));
        return;
    }
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (PhysicsWorld* world = world_.Get()) world->Changed(*this);
}

void Collider::SetIsStatic(bool isStatic) {
    if (kindFixed_ && isStatic) {
        Log::Warning(Str("Collider on '", Name(), "' cannot be static"));
        return;
    }
    if (isStatic_ == isStatic) return;
    isStatic_ = isStatic;
    if (PhysicsWorld* world = world_.Get()) world->Changed(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    // shapeDirty_ stays as it is: the shape is built around its own centre, so an offset needs no
    // rebuild.
    center_ = center;
    if (PhysicsWorld* world = world_.Get()) world->Changed(*this);
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    if (PhysicsWorld* world = world_.Get()) world->Changed(*this);
}

glm::quat Collider::WorldRotation() const { return Transform().Rotation(); }

void Collider::OnActivate() { PhysicsWorld::Of(GetWorld()).Add(*this); }

void Collider::OnDeactivate() {
    if (PhysicsWorld* world = world_.Get()) world->Remove(*this, true);
}

}  // namespace engine
