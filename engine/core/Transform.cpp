/*
 * Keeps an entity's placement relative to its parent and works out world values by recursing up
 * the parent chain. World setters convert into the parent's space and store only local values, so
 * moving a parent moves its whole subtree without touching the children. SetParent keeps parent_
 * and the parent's children_ list in step and refuses loops, which the recursion relies on to end.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {

glm::vec3 Transform::LocalEulerAngles() const { return Math::QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = Math::EulerToQuat(degrees); }

glm::mat4 Transform::LocalToWorld() const {
    // Applied to a point from right to left: scale, rotate, then translate. With position (1,0,0),
    // no rotation and scale 2, the local point (3,0,0) becomes (7,0,0) in the parent's space.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}
glm::quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}
void Transform::SetRotation(const glm::quat& world) {
    // Solves world = parentRotation * local for the local rotation; normalizing keeps rounding
    // errors from building up.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}
glm::vec3 Transform::EulerAngles() const { return Math::QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Math::EulerToQuat(degrees)); }
glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(localRotation_ * Math::EulerToQuat(eulerDegrees));
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    // A target within about 1e-6 units gives no usable direction, and normalizing a zero vector
    // would yield NaN, so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Math::LookRotation(glm::normalize(dir), up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Runs before anything changes, so a refused call leaves the hierarchy as it was.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error(Str("SetParent: '", owner_.Name(), "' cannot become a child of its own descendant"));
            return;
        }
    }
    // Read while the old parent is still linked; after relinking, the same calls would give
    // different values.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Scale is kept per axis; a rotated, non-uniformly scaled parent cannot be matched exactly.
        const glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 3 gives local 2. An axis where the parent's scale
        // is 0 cannot be divided, so it takes the world value as it is.
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    owner_.OnParentChanged();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}
// A root always reports 0, however many other roots its scene has.
int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_.Name() == childName) return c;
    return nullptr;
}

}  // namespace engine
