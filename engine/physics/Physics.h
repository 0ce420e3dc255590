#pragma once
// Physics queries and the layer matrix of the current world (World::Current()); the same calls exist
// on PhysicsWorld for a given world. Without a current world every query finds nothing.
//
// Layers are the entities' layers 0..31; a layer mask has bit (1 << layer) set for each layer it
// takes in. The default layer set, DefaultRaycastLayers, is every layer except IgnoreRaycastLayer (2).
// Every query names whether it sees trigger colliders; the default is QueryTriggers::Use (triggers are
// hit and overlapped like solid colliders). Disabled colliders and those of inactive entities are
// never found.
//
// Casts report the nearest hit. A cast ignores every collider that contains its start point (a ray
// that starts inside a box passes out of it unhindered); triangle meshes are hit from their front
// side only (see MeshCollider.h).
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;

enum class QueryTriggers { Use, Ignore };

struct RaycastHit {
    glm::vec3 point{0.0f};   // where the cast met the collider, in world space
    glm::vec3 normal{0.0f};  // the collider's surface normal there, facing the cast
    float distance = 0.0f;   // from the cast's start to point
    Ref<Collider> collider;
    Ref<Entity> entity;  // the collider's entity
};

namespace Physics {

inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr int AllLayers = ~0;
inline constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
inline constexpr QueryTriggers DefaultQueryTriggers = QueryTriggers::Use;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// A ray from origin along direction (any non-zero length), at most maxDistance long.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
             float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
             QueryTriggers triggers = DefaultQueryTriggers);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggers triggers = DefaultQueryTriggers);
// Whether anything lies on the segment from start to end; the hit is the one nearest start.
bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
              int layerMask = DefaultRaycastLayers, QueryTriggers triggers = DefaultQueryTriggers);
bool Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask = DefaultRaycastLayers,
              QueryTriggers triggers = DefaultQueryTriggers);
// Whether any collider touches or overlaps the sphere, and which ones (each once, in no set order).
bool CheckSphere(const glm::vec3& position, float radius, int layerMask = DefaultRaycastLayers,
                 QueryTriggers triggers = DefaultQueryTriggers);
std::vector<Ref<Collider>> OverlapSphere(const glm::vec3& position, float radius,
                                         int layerMask = DefaultRaycastLayers,
                                         QueryTriggers triggers = DefaultQueryTriggers);

// The layer collision matrix of the current world (see PhysicsWorld).
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

}  // namespace Physics
}  // namespace engine
