#pragma once
// The navigation of the current world (World::Current()): the nav meshes of its active
// NavMeshSurfaces, one per agent type, and queries over them. The components register themselves
// here while they are active; everything is held weakly, so nothing outlives its scene.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/NavArea.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class World;
class NavAgent;
class NavMeshLink;
class NavMeshSurface;

class NavMesh {
public:
    static constexpr int AllAreas = NavArea::AllAreas;

    // The nearest point on the mesh of `agentTypeId` within a straight-line distance of maxDistance.
    static std::optional<NavMeshHit> SamplePosition(const glm::vec3& point, float maxDistance,
                                                    int areaMask = AllAreas, int agentTypeId = 0);
    // A path between two points; false (and an Invalid path) when none can be found.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path,
                              int agentTypeId = 0);
    // See NavMeshData::Raycast. Without a mesh the ray is blocked at `from`.
    static bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask = AllAreas,
                        int agentTypeId = 0);
    // Area costs, set on every mesh of the current world; later path queries use them.
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area, int agentTypeId = 0);

    static std::shared_ptr<NavMeshData> MeshFor(int agentTypeId);
    static std::shared_ptr<NavMeshData> MeshFor(const World& world, int agentTypeId);

    // Registration by the navigation components (main thread).
    static void Register(NavMeshSurface& surface);
    static void Unregister(NavMeshSurface& surface);
    static void Register(NavMeshLink& link);
    static void Unregister(NavMeshLink& link);
    static void Register(NavAgent& agent);
    static void Unregister(NavAgent& agent);
    static std::vector<NavAgent*> Agents(const World& world);
};

}  // namespace engine
