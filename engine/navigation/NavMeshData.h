#pragma once
// One baked nav mesh for one agent type (made by NavMeshBuilder), with its area costs and its
// off-mesh links, and the queries over it. Links are kept with the baked polygons: adding or
// reshaping a link rebuilds the Detour mesh from them (no re-bake) before the next query, and
// Version() changes; cost and enable changes apply at once.
//
// Queries locate their start and end on the mesh within LocateExtents() around the given points
// (a box: horizontally twice the agent radius but at least 1 m, vertically the agent height).
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/NavArea.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshLinkData.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSettings.h"

struct rcPolyMesh;
struct rcPolyMeshDetail;

namespace engine {

using NavPolyRef = std::uint32_t;
using NavLinkId = int;  // 0: no link

// A point on the mesh and the polygon it lies on (poly 0: not on the mesh).
struct NavLocation {
    NavPolyRef poly = 0;
    glm::vec3 point{0.0f};
    explicit operator bool() const { return poly != 0; }
};

// A corner of a path through a polygon corridor. `linkStart` marks the start of an off-mesh link;
// `poly` is then the link.
struct NavCorner {
    glm::vec3 point{0.0f};
    NavPolyRef poly = 0;
    bool linkStart = false;
    bool end = false;
};

class NavMeshData {
public:
    // Takes ownership of Recast's polygon mesh and detail mesh (as made by NavMeshBuilder).
    NavMeshData(const NavMeshSettings& settings, rcPolyMesh* polyMesh, rcPolyMeshDetail* detailMesh);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavMeshSettings& Settings() const;
    int AgentTypeId() const { return Settings().agentTypeId; }
    int PolygonCount() const;
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
    glm::vec3 LocateExtents() const;
    // False when Detour refused the mesh (logged); every query then finds nothing.
    bool IsBuilt() const;
    // Changes whenever the Detour mesh is rebuilt; polygon refs of an older version are stale.
    std::uint64_t Version() const;

    // Area costs per metre (1 by default). A cost below 1 is allowed but makes routes less exact.
    void SetAreaCost(int area, float cost);
    float GetAreaCost(int area) const;

    // Queries. `areaMask` selects the areas that may be used.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) const;
    // The nearest mesh point whose straight-line distance from `point` is at most `maxDistance`.
    std::optional<NavMeshHit> SamplePosition(const glm::vec3& point, float maxDistance, int areaMask) const;
    // Walks a ray along the mesh surface from `from` toward `to`. Returns true when the mesh boundary
    // (or an area outside the mask) stops it before `to`; `hit` holds where it stopped (at `from`
    // when `from` is not on the mesh).
    bool Raycast(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshHit& hit) const;

    // Links. Each link takes one of the areas that ordinary areas do not use (47 per mesh); AddLink
    // returns 0 when none is left or the data is invalid.
    NavLinkId AddLink(const NavMeshLinkData& link, std::string name = {});
    bool UpdateLink(NavLinkId id, const NavMeshLinkData& link);
    bool RemoveLink(NavLinkId id);
    int LinkCount() const;
    // Whether both ends of the link found the mesh in the last rebuild.
    bool IsLinkConnected(NavLinkId id) const;
    NavLinkId LinkAt(NavPolyRef poly) const;

    // Polygon-level operations for agents.
    NavLocation Locate(const glm::vec3& point, int areaMask) const;
    // A polygon corridor from `start` toward `to`; `end` receives the reached end point.
    NavMeshPathStatus FindCorridor(const NavLocation& start, const glm::vec3& to, int areaMask,
                                   std::vector<NavPolyRef>& corridor, glm::vec3& end) const;
    // The corners from `from` (on corridor[0]) to `to` (on the last polygon), at most `maxCorners`.
    void FindCorners(const glm::vec3& from, const glm::vec3& to, const std::vector<NavPolyRef>& corridor,
                     int maxCorners, std::vector<NavCorner>& corners) const;
    // Moves from `from` toward `to` over the surface, sliding along the boundary; `visited` receives
    // the polygons crossed, the one reached last.
    NavLocation MoveAlongSurface(const NavLocation& from, const glm::vec3& to, int areaMask,
                                 std::vector<NavPolyRef>& visited) const;
    // Start and end of a link polygon in the direction of travel from `previous`.
    bool LinkEndpoints(NavPolyRef previous, NavPolyRef link, glm::vec3& start, glm::vec3& end) const;
    bool IsValid(NavPolyRef poly) const;

private:
    struct Impl;
    void EnsureBuilt() const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
