#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletUtil.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::ColliderOf;
using detail::Finite;
using detail::ToBt;
using detail::ToGlm;

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;
constexpr float kGrazing = 1e-2f;     // hits this close to parallel are noise of a sweep along a surface
constexpr float kContactGap = 1e-3f;  // sweeps stop this short of a contact, so the next starts free
constexpr float kEdgeProbe = 0.05f;   // how far past an edge the ground under it is looked for

struct Hit {
    bool hit = false;
    float distance = 0;  // along the sweep
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};

btTransform At(const glm::vec3& p) { return btTransform(btQuaternion::getIdentity(), ToBt(p)); }

// One Move's view of the world. Every sweep uses the capsule grown by the skin width, so the capsule
// itself keeps `skin` from every surface, whatever the angle at which it comes.
struct Mover {
    const CharacterMover& self;
    const PhysicsWorld& physics;
    btCollisionWorld& bullet;
    const btConvexShape& skinned;  // the capsule grown by the skin width
    float skin, stepOffset, cosSlope, footOffset, radius;
    bool mayStep;
    CollisionFlags flags = CollisionFlags::None;

    bool Blocks(const Collider& c) const {
        // Its own colliders and those of its children never block it; triggers never do.
        return !c.IsTrigger() && physics.LayersCollide(self.GetEntity().Layer(), c.GetEntity().Layer()) &&
               !c.Transform().IsChildOf(self.Transform());
    }
    bool Blocks(const btBroadphaseProxy* proxy) const {
        const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && Blocks(*c);
    }
    bool Walkable(const glm::vec3& n) const { return n.y >= cosSlope - 1e-4f; }

    Hit Sweep(const glm::vec3& from, const glm::vec3& delta) const {
        struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
            const Mover& mover;
            btVector3 dir;
            Callback(const Mover& mover, const btVector3& from, const btVector3& to)
                : ClosestConvexResultCallback(from, to), mover(mover), dir((to - from).normalized()) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override { return mover.Blocks(proxy); }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                     bool normalInWorldSpace) override {
                const btVector3 n =
                    normalInWorldSpace
                        ? r.m_hitNormalLocal
                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                if (n.dot(dir) >= -kGrazing) return m_closestHitFraction;  // sliding along or moving away
                return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
            }
        };
        const float length = glm::length(delta);
        if (length < kTiny) return {};
        Callback callback(*this, ToBt(from), ToBt(from + delta));
        bullet.convexSweepTest(&skinned, At(from), At(from + delta), callback);
        if (!callback.hasHit()) return {};
        return {true, callback.m_closestHitFraction * length,
                glm::normalize(ToGlm(callback.m_hitNormalWorld)), ToGlm(callback.m_hitPointWorld)};
    }

    // Moves p by up to `distance` along the unit `dir`, up to whatever is in the way.
    float Advance(glm::vec3& p, const glm::vec3& dir, float distance, Hit* hitOut = nullptr) const {
        const Hit hit = Sweep(p, dir * (distance + kContactGap));
        const float moved = hit.hit ? std::clamp(hit.distance - kContactGap, 0.0f, distance) : distance;
        p += dir * moved;
        if (hitOut) *hitOut = hit;
        return moved;
    }

    // Pushes the capsule back out to `skin` from whatever came closer: a body that moved into it, or a
    // surface it passed by.
    glm::vec3 Recover(glm::vec3 p) const {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(&skinned));
        struct Deepest final : btCollisionWorld::ContactResultCallback {
            const Mover& mover;
            const btCollisionObject& probe;
            float depth = 0;
            glm::vec3 push{0.0f};
            Deepest(const Mover& mover, const btCollisionObject& probe) : mover(mover), probe(probe) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override { return mover.Blocks(proxy); }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                if (cp.getDistance() < depth) {
                    depth = cp.getDistance();
                    // The normal points from the second object towards the first.
                    const glm::vec3 n = ToGlm(cp.m_normalWorldOnB);
                    push = a->getCollisionObject() == &probe ? n : -n;
                }
                return 0;
            }
        };
        for (int i = 0; i < kSlideIterations; ++i) {
            probe.setWorldTransform(At(p));
            Deepest deepest(*this, probe);
            bullet.contactTest(&probe, deepest);
            if (deepest.depth > -kContactGap || glm::length(deepest.push) < 0.5f) break;
            p += glm::normalize(deepest.push) * (kContactGap - deepest.depth);
        }
        return p;
    }

    // Whether a hit below the capsule is ground: a walkable surface, or the edge of one that the
    // capsule overhangs. Gives the height of that ground.
    bool Ground(const glm::vec3& p, const Hit& hit, float* groundY) const {
        if (Walkable(hit.normal)) {
            *groundY = hit.point.y;
            return true;
        }
        glm::vec3 out(hit.point.x - p.x, 0.0f, hit.point.z - p.z);
        if (glm::length(out) < 1e-4f) return false;
        out = glm::normalize(out);
        const glm::vec3 from = hit.point + out * kEdgeProbe + glm::vec3(0, radius, 0);
        const glm::vec3 to = hit.point + out * kEdgeProbe - glm::vec3(0, kEdgeProbe, 0);
        struct Probe final : btCollisionWorld::ClosestRayResultCallback {
            const Mover& mover;
            Probe(const Mover& mover, const btVector3& from, const btVector3& to)
                : ClosestRayResultCallback(from, to), mover(mover) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override { return mover.Blocks(proxy); }
        } probe(*this, ToBt(from), ToBt(to));
        bullet.rayTest(probe.m_rayFromWorld, probe.m_rayToWorld, probe);
        if (!probe.hasHit() || !Walkable(glm::normalize(ToGlm(probe.m_hitNormalWorld)))) return false;
        *groundY = probe.m_hitPointWorld.y();
        return true;
    }

    // Climbs onto an obstacle met by horizontal motion `left` when its top is at most the step offset
    // above the ground at `groundY`.
    bool TryStep(glm::vec3& p, const glm::vec3& left, float groundY) const {
        glm::vec3 q = p;
        const float lift = Advance(q, glm::vec3(0, 1, 0), stepOffset);
        if (lift < 1e-4f) return false;
        const float length = glm::length(left);
        if (Advance(q, left / length, length) < 1e-4f) return false;
        Hit landing;
        Advance(q, glm::vec3(0, -1, 0), lift, &landing);
        float top = 0;
        if (!landing.hit || !Ground(q, landing, &top) || top - groundY > stepOffset + 1e-3f) return false;
        p = q;
        return true;
    }

    // Collide and slide. Horizontal motion treats steep surfaces as upright walls (no climbing them);
    // a steep slide (down a too-steep slope) follows every surface it meets.
    void Slide(glm::vec3& p, glm::vec3 motion, bool horizontal) {
        const glm::vec3 intended = motion;
        const float groundY = p.y - footOffset;  // where it stands (when it does)
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = glm::length(motion);
            if (length < kTiny) return;
            const glm::vec3 dir = motion / length;
            Hit hit;
            const float moved = Advance(p, dir, length, &hit);
            if (!hit.hit) return;
            const glm::vec3 left = dir * (length - moved);
            glm::vec3 n = hit.normal;
            if (horizontal && !Walkable(n)) {
                if (mayStep && hit.point.y - groundY <= stepOffset + 1e-3f && glm::length(left) > kTiny) {
                    mayStep = false;  // one step per move
                    if (TryStep(p, left, groundY)) return;
                }
                flags |= CollisionFlags::Sides;
                n.y = 0;
                if (glm::length(n) < 1e-4f) return;
                n = glm::normalize(n);
            }
            motion = left - n * glm::dot(left, n);
            if (glm::dot(motion, intended) <= 0) return;  // never turn back in a corner
        }
    }

    glm::vec3 Run(glm::vec3 p, const glm::vec3& d) {
        if (d.y > 0) {
            Hit ceiling;
            if (Advance(p, glm::vec3(0, 1, 0), d.y, &ceiling) < d.y && ceiling.hit)
                flags |= CollisionFlags::Above;
        }
        Slide(p, glm::vec3(d.x, 0, d.z), true);
        if (d.y < 0) {
            Hit ground;
            const float fell = Advance(p, glm::vec3(0, -1, 0), -d.y, &ground);
            float groundY = 0;
            if (ground.hit) {
                if (Ground(p, ground, &groundY)) {
                    flags |= CollisionFlags::Below;
                } else {
                    flags |= CollisionFlags::Sides;
                    const glm::vec3 rest(0, d.y + fell, 0);
                    Slide(p, rest - ground.normal * glm::dot(rest, ground.normal), false);
                }
            }
        }
        return p;
    }
};

}  // namespace

CharacterMover::CharacterMover() { FixKind(); }

void CharacterMover::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
void CharacterMover::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}
void CharacterMover::SetSkinWidth(float skinWidth) { skinWidth_ = std::max(0.001f, skinWidth); }
void CharacterMover::SetStepOffset(float stepOffset) { stepOffset_ = std::max(0.0f, stepOffset); }
void CharacterMover::SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f); }

std::unique_ptr<btCollisionShape> CharacterMover::MakeShape(const glm::vec3& absScale) const {
    return detail::MakeCapsuleShape(radius_, height_, absScale);
}

CollisionFlags CharacterMover::Move(const glm::vec3& displacement) {
    PhysicsWorld* physics = world_.Get();
    if (!physics || !IsActiveAndEnabled()) return CollisionFlags::None;
    if (!Finite(displacement)) {
        Log::Warning(Str("CharacterMover on '", Name(), "': ignored a move that is not finite"));
        return CollisionFlags::None;
    }
    physics->SyncTransforms();  // platforms and other bodies where their transforms are now
    if (!shape_) return CollisionFlags::None;
    const auto& capsule = static_cast<const btCapsuleShape&>(*shape_);
    const btCapsuleShape skinned(capsule.getRadius() + skinWidth_, 2 * capsule.getHalfHeight());
    Mover mover{*this,
                *physics,
                physics->Bullet(),
                skinned,
                skinWidth_,
                stepOffset_,
                std::cos(glm::radians(slopeLimit_)),
                capsule.getHalfHeight() + capsule.getRadius() + skinWidth_,
                capsule.getRadius(),
                grounded_ && displacement.y <= 0};

    engine::Transform& t = Transform();
    const glm::vec3 start = t.TransformPoint(Center());
    const glm::vec3 end = mover.Run(mover.Recover(start), displacement);

    object_->setWorldTransform(At(end));
    physics->Bullet().updateSingleAabb(object_.get());
    t.SetPosition(t.Position() + (end - start));

    flags_ = mover.flags;
    grounded_ = HasFlag(flags_, CollisionFlags::Below);
    const float dt = GetWorld().GetTime().deltaTime;
    velocity_ = dt > 0 ? (end - start) / dt : glm::vec3(0.0f);
    return flags_;
}

}  // namespace engine
