#pragma once
// The character mover: an upright capsule moved by Move() with collision, in the manner of a game
// engine's character controller. It is a collider too (kinematic, never a trigger): it blocks other
// movers, is found by queries, and enters trigger volumes.
//
// Move(displacement) collides and slides over convex sweeps of the capsule grown by `skinWidth`, so
// the capsule itself stays that far from every surface: first the upward part of the displacement,
// then the horizontal part (sliding along what it meets), then the downward part. Surfaces whose slope
// is within `slopeLimit` (degrees from level) are ground: the capsule stands on them (also on their
// edges while it overhangs them) and walks up and down them. Steeper ones are walls: horizontal
// motion slides along them without rising, and downward motion slides down them. While grounded, an
// obstacle whose top is at most `stepOffset` above the ground is stepped onto; a higher one is a
// wall. (The rounded bottom rides over edges lower than about radius * (1 - cos slopeLimit) whatever
// the step offset, as a walkable slope would.) Parented to a moving platform, the mover rides it:
// each Move starts from wherever the transform is now and syncs the other colliders first, so the
// platform's motion is never undone. A capsule that something moved into is pushed back out before
// it moves.
//
// After a Move: Flags() says what the capsule touched (Below: ground; Sides: a wall or a steep slope;
// Above: a ceiling while moving up), IsGrounded() is whether Below was touched, and Velocity() is the
// achieved displacement over the world's current frame time (zero when that time is 0).
// A disabled mover, or one on an inactive entity, does not move and collides with nothing.
//
// The capsule: `height` includes the caps, along world Y through Center() (in the entity's space);
// the radius scales with the larger horizontal scale factor, the height with the vertical one.
// Defaults: radius 0.5, height 2, centre 0, skin width 0.08, step offset 0.3, slope limit 45.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1u << 0, Above = 1u << 1, Below = 1u << 2 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) == flag; }

class CharacterMover final : public Collider {
public:
    CharacterMover();

    CollisionFlags Move(const glm::vec3& displacement);
    bool IsGrounded() const { return grounded_; }
    glm::vec3 Velocity() const { return velocity_; }
    CollisionFlags Flags() const { return flags_; }

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    float SkinWidth() const { return skinWidth_; }
    void SetSkinWidth(float skinWidth);  // at least 0.001
    float StepOffset() const { return stepOffset_; }
    void SetStepOffset(float stepOffset);  // at least 0
    float SlopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);  // clamped to 0..90

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& absScale) const override;
    glm::quat WorldRotation() const override { return glm::quat(1, 0, 0, 0); }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float skinWidth_ = 0.08f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
    CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
