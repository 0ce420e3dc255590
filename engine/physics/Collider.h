#pragma once
// Base of every collider: a shape on an entity that follows the entity's world position, rotation
// and (lossy) scale. A collider takes part in physics while it is enabled and its entity is active:
// it joins its world's PhysicsWorld on activation and leaves it on deactivation or destruction.
//
// Kinds:
//   static     (SetIsStatic(true)): level geometry. Its pose is read when it joins and at the next
//              physics update after a setter of this class ran; moving its transform later is not
//              followed. Static colliders never form trigger pairs with each other.
//   kinematic  (the default): re-read from its transform at every fixed step and before every query
//              and character move, so moving the entity (or any ancestor, such as a platform) moves it.
//   trigger    (SetIsTrigger(true)): a volume that blocks nothing and reports enter, stay and exit
//              (see PhysicsWorld.h for the rules).
// From a collider, its entity and components are at hand: collider.GetEntity().GetComponent<T>().
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    bool IsStatic() const { return isStatic_; }
    void SetIsStatic(bool isStatic);
    // Offset of the shape in the entity's local space.
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    // The shape for the given absolute world scale, in the collider's own frame (centred on Center).
    // nullptr while the collider has nothing to collide with (a mesh collider without a mesh).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& absScale) const = 0;
    // The world rotation of the shape; the entity's rotation unless a collider stays upright.
    virtual glm::quat WorldRotation() const;
    // Rebuilds the shape at the next physics update; setters of derived classes call it.
    void ShapeChanged();
    // A collider whose kind is fixed (the character mover: kinematic, never a trigger).
    void FixKind() { kindFixed_ = true; }

private:
    friend class PhysicsWorld;
    friend class CharacterMover;

    std::uint64_t id_;  // identity of the collider for trigger pairs
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    bool isStatic_ = false;
    bool kindFixed_ = false;

    // The collider owns its Bullet object; PhysicsWorld puts it into its collision world and takes it out.
    Ref<PhysicsWorld> world_;
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCollisionShape> shape_;
    glm::vec3 shapeScale_{0.0f};  // the scale the shape was built for
    bool shapeDirty_ = true;
};

}  // namespace engine
