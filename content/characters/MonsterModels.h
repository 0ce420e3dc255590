#pragma once
// The eleven monsters, built from primitives. Each has its own shape, size and colours; the same
// model serves the AI monster and the playable one.
//
// Primitive sizes: every primitive fills the unit cube around its entity (box 1 m edges, sphere
// 1 m across, capsule and cylinder 1 m across and 1 m tall, cone 1 m across its base and 1 m tall,
// point up), so a part's scale is its size in metres.
//
// A monster's root stands on its feet (local y 0) and faces +Z. Under it:
//   Model         the visible parts
//   VisionPoint   the eye: where sight lines start, facing forward
//   StepPoint     the feet: where arrival tests measure from
#include <glm/vec4.hpp>

#include "game/core/MonsterType.h"

namespace engine {
class Entity;
class World;
class CapsuleCollider;
}  // namespace engine

namespace MonsterModels {

// A hider notices the monster along a ray that runs parallel to the line from its position to the
// monster's, this far above it: where it reaches the monster it is this far above the monster's
// feet, so every monster's root collider reaches higher, small ones included.
inline constexpr float FacingRayHeight = 2.0f;
// The AI monster's collider is at least this tall, clear of that ray also where it slopes (a hider
// higher or lower than the monster) and across the rounded top.
inline constexpr float MinColliderHeight = 2.6f;
// The monsters' nav agent height (the maps' "Monster" agent type); the playable monster's mover is
// at most this tall, so it goes wherever the AI monster goes.
inline constexpr float AgentHeight = 2.4f;

struct Look {
    const char* name;
    float height;     // of the visible model, metres
    float radius;     // of its body
    float eyeHeight;  // of the vision point
    glm::vec4 primary, secondary, accent;
};

// The look of a monster type; None has no look (asking for it is a programming error: Shark's is
// returned and an error logged).
const Look& LookOf(MonsterType type);
// Height of the AI monster's root collider: the model's height, at least MinColliderHeight.
float ColliderHeight(MonsterType type);

struct Model {
    engine::Entity* model = nullptr;
    engine::Entity* visionPoint = nullptr;
    engine::Entity* stepPoint = nullptr;
};

// Builds the model of `type` with its vision and step points under `root`.
Model Build(engine::World& world, engine::Entity& root, MonsterType type);
// Gives `root` the AI monster's collider: an upright capsule standing on the feet, ColliderHeight
// tall. The nav agent then adds no capsule of its own.
engine::CapsuleCollider* AddRootCollider(engine::Entity& root, MonsterType type);

}  // namespace MonsterModels
