#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletUtil.h"
#include "engine/physics/Collider.h"

namespace engine {

using detail::ColliderOf;
using detail::Finite;
using detail::ToBt;
using detail::ToGlm;

namespace {

using PairKey = std::pair<std::uint64_t, std::uint64_t>;
using Hook = void (Component::*)(Collider&);

std::unordered_map<const World*, Ref<PhysicsWorld>>& Registry() {
    static std::unordered_map<const World*, Ref<PhysicsWorld>> registry;
    return registry;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

bool InMask(const Collider& c, int layerMask) {
    return (static_cast<std::uint32_t>(layerMask) >> c.GetEntity().Layer()) & 1u;
}

template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Calls `hook(other)` on every live component of self's entity.
void NotifySide(const Ref<Collider>& self, const Ref<Collider>& other, Hook hook) {
    if (!self || !other) return;
    std::vector<Ref<Component>> targets;
    for (Component* c : self->GetEntity().GetComponents<Component>()) targets.emplace_back(c);
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        Collider* o = other.Get();
        if (c && o) (c->*hook)(*o);
    }
}

struct TriggerPair {
    Ref<Collider> first, second;  // the trigger (or the older collider) first
    std::uint64_t serial;
    bool entered[2] = {false, false};  // which sides have had their enter: only those get the exit
};

// Raises the exit of an ended pair on each side that had its enter.
void Exit(const TriggerPair& pair) {
    if (pair.entered[0]) NotifySide(pair.first, pair.second, &Component::OnTriggerExit);
    if (pair.entered[1]) NotifySide(pair.second, pair.first, &Component::OnTriggerExit);
}

struct AnyContact final : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        found = true;
        return 0;
    }
};

// Whether two objects touch or overlap. Convex pairs take GJK alone (no penetration depth needed).
bool Overlap(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (sa->isConvex() && sb->isConvex()) {
        const auto* ca = static_cast<const btConvexShape*>(sa);
        const auto* cb = static_cast<const btConvexShape*>(sb);
        btGjkEpaSolver2::sResults results;
        // The distance between the shapes' cores (each without its margin): false when they intersect.
        if (!btGjkEpaSolver2::Distance(ca, a.getWorldTransform(), cb, b.getWorldTransform(),
                                       btVector3(1, 0, 0), results))
            return results.status == btGjkEpaSolver2::sResults::Penetrating;
        return results.distance <= ca->getMargin() + cb->getMargin();
    }
    AnyContact contact;
    world.contactPairTest(&a, &b, contact);
    return contact.found;
}

struct Candidates final : btBroadphaseAabbCallback {
    std::vector<Collider*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        if (Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
            found.push_back(c);
        return true;
    }
};

// Where a ray from `from` along `dir` leaves the box [lo, hi]; negative when it misses it.
float ExitDistance(const glm::vec3& from, const glm::vec3& dir, const glm::vec3& lo, const glm::vec3& hi) {
    float enter = 0.0f, exit = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dir[i]) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return -1.0f;
            continue;
        }
        float t0 = (lo[i] - from[i]) / dir[i], t1 = (hi[i] - from[i]) / dir[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return -1.0f;
    }
    return exit;
}

}  // namespace

struct PhysicsWorld::Impl {
    using Pair = TriggerPair;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btNullPairCache pairCache;  // trigger pairs are found per moving collider, not kept by the broadphase
    btDbvtBroadphase broadphase{&pairCache};
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    std::array<std::uint32_t, 32> ignored{};  // bit b of row a: layers a and b do not collide
    std::vector<Collider*> members;           // every collider taking part
    std::vector<Collider*> moving;            // the non-static ones, re-read at every sync
    std::vector<Collider*> pending;           // static ones to be re-read at the next sync
    std::map<PairKey, Pair> pairs;
    std::uint64_t nextSerial = 1;
    SystemId system = 0;
    World* owner = nullptr;

    // Drops every collider without callbacks (the physics itself goes away).
    void DetachAll() {
        pairs.clear();
        for (Collider* c : members) {
            if (c->object_ && c->object_->getBroadphaseHandle())
                world.removeCollisionObject(c->object_.get());
            c->world_.Reset();
        }
        members.clear();
        moving.clear();
        pending.clear();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() { impl_->DetachAll(); }

PhysicsWorld& PhysicsWorld::Of(World& world) {
    auto& registry = Registry();
    if (auto it = registry.find(&world); it != registry.end())
        if (PhysicsWorld* found = it->second.Get()) return *found;
    Entity* host = world.KeptScene().CreateEntity("Physics");
    PhysicsWorld* physics = host->AddComponent<PhysicsWorld>();
    physics->impl_->owner = &world;
    physics->impl_->system = world.AddSystem(
        Phase::FixedStep,
        [ref = Ref<PhysicsWorld>(physics)] {
            if (PhysicsWorld* p = ref.Get()) p->Step();
        },
        "physics");
    registry[&world] = physics;
    return *physics;
}

void PhysicsWorld::OnDestroyed() {
    impl_->DetachAll();
    if (impl_->owner) impl_->owner->RemoveSystem(impl_->system);
    auto& registry = Registry();
    if (auto it = registry.find(impl_->owner); it != registry.end() && it->second.Get() == this)
        registry.erase(it);
}

btCollisionWorld& PhysicsWorld::Bullet() { return impl_->world; }

// ---- layers ----

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error(Str("IgnoreLayerCollision: layers ", a, " and ", b, " must lie in 0..31"));
        return;
    }
    if (ignore) {
        impl_->ignored[a] |= 1u << b;
        impl_->ignored[b] |= 1u << a;
    } else {
        impl_->ignored[a] &= ~(1u << b);
        impl_->ignored[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error(Str("GetIgnoreLayerCollision: layers ", a, " and ", b, " must lie in 0..31"));
        return false;
    }
    return (impl_->ignored[a] >> b) & 1u;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return !((impl_->ignored[a] >> b) & 1u); }

// ---- membership and poses ----

void PhysicsWorld::Add(Collider& c) {
    if (c.world_.Get() == this) return;
    if (!c.object_) {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setUserPointer(&c);
    }
    c.world_ = this;
    c.shapeDirty_ = true;
    impl_->members.push_back(&c);
    Changed(c);
    Sync(c);  // at once, so that a query right after activation sees it
}

void PhysicsWorld::Remove(Collider& c, bool notify) {
    if (c.world_.Get() != this) return;
    if (c.object_->getBroadphaseHandle()) impl_->world.removeCollisionObject(c.object_.get());
    EraseValue(impl_->members, &c);
    EraseValue(impl_->moving, &c);
    EraseValue(impl_->pending, &c);
    c.world_.Reset();

    std::vector<Impl::Pair> ended;
    for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();) {
        if (it->first.first == c.id_ || it->first.second == c.id_) {
            ended.push_back(it->second);
            it = impl_->pairs.erase(it);
        } else {
            ++it;
        }
    }
    if (notify)
        for (const Impl::Pair& pair : ended) Exit(pair);
}

void PhysicsWorld::Changed(Collider& c) {
    int flags = c.object_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= c.isStatic_ ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object_->setCollisionFlags(flags);

    auto& moving = impl_->moving;
    const bool listed = std::find(moving.begin(), moving.end(), &c) != moving.end();
    if (!c.isStatic_ && !listed) moving.push_back(&c);
    if (c.isStatic_ && listed) EraseValue(moving, &c);
    if (c.isStatic_ && std::find(impl_->pending.begin(), impl_->pending.end(), &c) == impl_->pending.end())
        impl_->pending.push_back(&c);
}

void PhysicsWorld::Sync(Collider& c) {
    btCollisionObject& object = *c.object_;
    engine::Transform& t = c.Transform();
    const glm::vec3 scale = glm::abs(t.LossyScale());
    const btTransform pose(ToBt(c.WorldRotation()), ToBt(t.TransformPoint(c.center_)));
    if (c.shapeDirty_ || scale != c.shapeScale_) {
        c.shapeDirty_ = false;
        c.shapeScale_ = scale;
        // Out of the broadphase while the shape changes; back in with the new one.
        if (object.getBroadphaseHandle()) impl_->world.removeCollisionObject(&object);
        std::unique_ptr<btCollisionShape> shape = c.MakeShape(scale);
        object.setCollisionShape(shape.get());
        c.shape_ = std::move(shape);
        if (!c.shape_) return;
        object.setWorldTransform(pose);
        impl_->world.addCollisionObject(&object);
        return;
    }
    if (!c.shape_ || pose == object.getWorldTransform()) return;
    object.setWorldTransform(pose);
    impl_->world.updateSingleAabb(&object);
}

void PhysicsWorld::SyncTransforms() {
    for (Collider* c : impl_->moving) Sync(*c);
    for (Collider* c : impl_->pending) Sync(*c);
    impl_->pending.clear();
}

// ---- triggers ----

void PhysicsWorld::Step() {
    SyncTransforms();
    Impl& m = *impl_;
    m.world.computeOverlappingPairs();  // keeps the broadphase trees balanced

    std::map<PairKey, std::pair<Collider*, Collider*>> current;
    Candidates near;
    for (Collider* a : m.moving) {
        btBroadphaseProxy* proxy = a->object_->getBroadphaseHandle();
        if (!proxy) continue;
        near.found.clear();
        m.broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, near);
        for (Collider* b : near.found) {
            if (b == a || (!b->isStatic_ && b->id_ < a->id_)) continue;  // each moving pair once
            if (!a->isTrigger_ && !b->isTrigger_) continue;
            if (!LayersCollide(a->GetEntity().Layer(), b->GetEntity().Layer())) continue;
            if (!Overlap(m.world, *a->object_, *b->object_)) continue;
            const bool bFirst = b->isTrigger_ && (!a->isTrigger_ || b->id_ < a->id_);
            current[std::minmax(a->id_, b->id_)] = bFirst ? std::pair(b, a) : std::pair(a, b);
        }
    }

    struct Due {
        Hook hook;
        PairKey key;
        Impl::Pair pair;
    };
    std::vector<Due> exits, enters, stays;
    for (auto it = m.pairs.begin(); it != m.pairs.end();) {
        if (current.count(it->first)) {
            ++it;
            continue;
        }
        exits.push_back({&Component::OnTriggerExit, it->first, it->second});
        it = m.pairs.erase(it);
    }
    for (const auto& [key, sides] : current) {
        auto it = m.pairs.find(key);
        if (it != m.pairs.end()) {
            stays.push_back({&Component::OnTriggerStay, key, it->second});
            continue;
        }
        Impl::Pair pair{sides.first, sides.second, m.nextSerial++};
        m.pairs.emplace(key, pair);
        enters.push_back({&Component::OnTriggerEnter, key, pair});
    }

    // A callback may end other pairs (by deactivating a collider); those have had their exit already.
    auto live = [&](const Due& due) -> Impl::Pair* {
        auto it = m.pairs.find(due.key);
        return it != m.pairs.end() && it->second.serial == due.pair.serial ? &it->second : nullptr;
    };
    for (const Due& due : exits) Exit(due.pair);
    for (const std::vector<Due>* list : {&enters, &stays})
        for (const Due& due : *list)
            for (int side = 0; side < 2; ++side) {
                Impl::Pair* pair = live(due);
                if (!pair) break;
                pair->entered[side] = true;
                if (side == 0)
                    NotifySide(due.pair.first, due.pair.second, due.hook);
                else
                    NotifySide(due.pair.second, due.pair.first, due.hook);
            }
}

// ---- queries ----

namespace {

bool Contains(const btCollisionObject& object, const btVector3& point) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape || !shape->isConvex()) return false;
    btGjkEpaSolver2::sResults results;
    return btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(shape),
                                           object.getWorldTransform(), results) < 0;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    const std::function<bool(const Collider&)>& accept;
    RayCallback(const btVector3& from, const btVector3& to,
                const std::function<bool(const Collider&)>& accept)
        : ClosestRayResultCallback(from, to), accept(accept) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                  btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = ColliderOf(object);
        return c && accept(*c) && !Contains(*object, m_rayFromWorld);
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    const std::function<bool(const Collider&)>& accept;
    std::vector<Collider*> found;
    OverlapCallback(const btCollisionObject* probe, const std::function<bool(const Collider&)>& accept)
        : probe(probe), accept(accept) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && accept(*c);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        if (Collider* c = ColliderOf(other); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

std::function<bool(const Collider&)> QueryFilter(int layerMask, QueryTriggers triggers) {
    return [layerMask, triggers](const Collider& c) {
        return InMask(c, layerMask) && (triggers == QueryTriggers::Use || !c.IsTrigger());
    };
}

}  // namespace

bool PhysicsWorld::CastRay(const glm::vec3& from, const glm::vec3& direction, float maxDistance,
                           const std::function<bool(const Collider&)>& accept, RaycastHit* hit) {
    if (!Finite(from) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return false;
    const float length = glm::length(direction);
    if (!(length > 1e-12f)) return false;
    const glm::vec3 dir = direction / length;
    SyncTransforms();
    // Bullet casts finite segments: an endless ray ends where it leaves everything there is.
    btVector3 lo, hi;
    impl_->broadphase.getBroadphaseAabb(lo, hi);
    const float exit = ExitDistance(from, dir, ToGlm(lo) - 1.0f, ToGlm(hi) + 1.0f);
    if (exit < 0) return false;
    const float reach = std::min(maxDistance, exit);
    RayCallback callback(ToBt(from), ToBt(from + dir * reach), accept);
    impl_->world.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) return false;
    if (hit) {
        Collider* c = ColliderOf(callback.m_collisionObject);
        hit->point = ToGlm(callback.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
        hit->distance = glm::length(hit->point - from);
        hit->collider = c;
        hit->entity = &c->GetEntity();
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphereWith(const glm::vec3& position, float radius,
                                                       const std::function<bool(const Collider&)>& accept) {
    if (!Finite(position) || !(radius >= 0) || !std::isfinite(radius)) return {};
    SyncTransforms();
    btSphereShape sphere(std::max(radius, detail::kMinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback callback(&probe, accept);
    impl_->world.contactTest(&probe, callback);
    return callback.found;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggers triggers) {
    return CastRay(origin, direction, maxDistance, QueryFilter(layerMask, triggers), hit);
}

bool PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit* hit, int layerMask,
                            QueryTriggers triggers) {
    return CastRay(start, end - start, glm::length(end - start), QueryFilter(layerMask, triggers), hit);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& position, float radius, int layerMask,
                               QueryTriggers triggers) {
    return !OverlapSphereWith(position, radius, QueryFilter(layerMask, triggers)).empty();
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(const glm::vec3& position, float radius, int layerMask,
                                                       QueryTriggers triggers) {
    std::vector<Ref<Collider>> out;
    for (Collider* c : OverlapSphereWith(position, radius, QueryFilter(layerMask, triggers)))
        out.emplace_back(c);
    return out;
}

}  // namespace engine
