/*
 * Holds one baked mesh together with its links and area costs, and runs path, sample, ray and
 * movement queries on it through Detour. The baked polygons stay as they are; adding, removing or
 * reshaping a link only marks the Detour mesh as dirty, and the next call that needs it rebuilds
 * it from polygons and links. Costs are not part of the Detour mesh: every query makes a fresh
 * filter from the current values. CalculatePath chains Locate, FindCorridor and FindCorners, which
 * can also be called one by one.
 */
#include "engine/navigation/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <map>

#include "engine/core/Log.h"
#include "engine/navigation/RecastMemory.h"

namespace engine {

// Vectors of NavPolyRef are passed to Detour as dtPolyRef arrays without conversion, so the sizes
// have to match.
static_assert(sizeof(NavPolyRef) == sizeof(dtPolyRef));

namespace {

// Detour polygon areas: 0 is never used, 1..16 are the NavAreas 0..15, the rest belong to links.
constexpr int kFirstLinkArea = NavArea::Count + 1;
// Limits both the polygons of a corridor and the corners of a path. A longer route is cut off and
// reported as Partial.
constexpr int kMaxPath = 512;
// Size of Detour's search pool. A search that uses it up ends with the best route found so far.
constexpr int kMaxNodes = 4096;

unsigned char DetourArea(int area) { return static_cast<unsigned char>(area + 1); }

const float* V(const glm::vec3& v) { return &v.x; }
float* V(glm::vec3& v) { return &v.x; }

// Every polygon touched by a box, for sampling by true distance.
class CollectPolys final : public dtPolyQuery {
public:
    std::vector<dtPolyRef> refs;
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* polyRefs, int count) override {
        // Detour delivers polygons in batches, so each call must append.
        refs.insert(refs.end(), polyRefs, polyRefs + count);
    }
};

}  // namespace

// polyMesh, detail and links are the lasting input; nav and query are derived from them by
// Rebuild.
struct NavMeshData::Impl {
    struct Link {
        std::string name;
        NavMeshLinkData data;
        // Each link has a Detour area to itself, which lets it have its own cost, as Detour keeps
        // costs per area.
        int detourArea = 0;
        // 0 until a rebuild finds the polygon of this link.
        dtPolyRef poly = 0;
        bool connected = false;
    };

    NavMeshSettings settings;
    recast::Owned<rcPolyMesh> polyMesh;
    recast::Owned<rcPolyMeshDetail> detail;
    recast::Owned<dtNavMesh> nav;
    recast::Owned<dtNavMeshQuery> query;
    std::array<float, NavArea::Count> areaCosts{};
    std::map<NavLinkId, Link> links;
    // Starts at 1 because 0 tells callers that no link was added.
    NavLinkId nextLink = 1;
    bool dirty = true;
    // Goes up with each rebuild. Polygon refs from an earlier version may name something else
    // afterwards, so holders should compare versions before using them again.
    std::uint64_t version = 0;
    glm::vec3 extents{1.0f};

    // A disabled link has no flags, so no area mask matches it, not even AllAreas. It stays in the
    // mesh and can be switched on again without a rebuild.
    unsigned short LinkFlags(const Link& l) const {
        return l.data.enabled ? static_cast<unsigned short>(NavArea::MaskOf(l.data.area)) : 0;
    }
    // A negative modifier means "use the cost of the link's area".
    float LinkCost(const Link& l) const {
        return l.data.costModifier >= 0 ? l.data.costModifier : areaCosts[l.data.area];
    }

    dtQueryFilter Filter(int areaMask) const {
        dtQueryFilter f;
        // Detour flags have 16 bits, one for each NavArea; AllAreas (-1) becomes 65535.
        f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
        f.setExcludeFlags(0);
        for (int a = 0; a < NavArea::Count; ++a) f.setAreaCost(DetourArea(a), areaCosts[a]);
        for (const auto& [id, l] : links) f.setAreaCost(l.detourArea, LinkCost(l));
        return f;
    }

    void Rebuild();
};

// Clears dirty before any step can fail. After a failure nav stays empty and queries give their
// no-mesh answers; the build is not tried again until a link change sets dirty.
void NavMeshData::Impl::Rebuild() {
    dirty = false;
    ++version;
    nav.reset();
    const rcPolyMesh& pm = *polyMesh;
    const rcPolyMeshDetail& dm = *detail;

    std::vector<float> conVerts, conRad;
    std::vector<unsigned short> conFlags;
    std::vector<unsigned char> conAreas, conDir;
    std::vector<unsigned int> conIds;
    for (auto& [id, l] : links) {
        // Reset first, so a failed build leaves no refs into the dropped mesh.
        l.poly = 0;
        l.connected = false;
        for (const glm::vec3* p : {&l.data.start, &l.data.end})
            conVerts.insert(conVerts.end(), {p->x, p->y, p->z});
        // Radius within which a link end looks for ground. The baked surface stops short of walls
        // and drops by about the agent radius, so an end placed at an edge needs that reach and a
        // little more. Width 1, agent radius 0.5 and cell size 0.25 give 0.5 + 0.5 = 1.
        conRad.push_back(std::max(l.data.width * 0.5f, settings.agentRadius) + 2.0f * settings.cellSize);
        conFlags.push_back(LinkFlags(l));
        conAreas.push_back(static_cast<unsigned char>(l.detourArea));
        conDir.push_back(l.data.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // The id travels through Detour as the user id, which leads back to the link after the
        // build.
        conIds.push_back(static_cast<unsigned int>(id));
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = dm.meshes;
    params.detailVerts = dm.verts;
    params.detailVertsCount = dm.nverts;
    params.detailTris = dm.tris;
    params.detailTriCount = dm.ntris;
    params.offMeshConVerts = conVerts.data();
    params.offMeshConRad = conRad.data();
    params.offMeshConFlags = conFlags.data();
    params.offMeshConAreas = conAreas.data();
    params.offMeshConDir = conDir.data();
    params.offMeshConUserID = conIds.data();
    params.offMeshConCount = static_cast<int>(conIds.size());
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = pm.cs;
    params.ch = pm.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error(
            Str("Nav mesh of agent type ", settings.agentTypeId, ": the Detour mesh could not be created"));
        return;
    }
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds. Until then it is still ours,
    // hence the dtFree on failure.
    nav.reset(dtAllocNavMesh());
    if (!nav || dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        nav.reset();
        Log::Error(
            Str("Nav mesh of agent type ", settings.agentTypeId, ": the Detour mesh could not be set up"));
        return;
    }
    if (!query) query.reset(dtAllocNavMeshQuery());
    // The query keeps a plain pointer to the mesh, so it has to be bound again after every
    // rebuild. Callers test nav before they touch the query, since after a failed build it may
    // still point to the old mesh.
    if (dtStatusFailed(query->init(nav.get(), kMaxNodes))) {
        nav.reset();
        Log::Error(Str("Nav mesh of agent type ", settings.agentTypeId, ": the query could not be set up"));
        return;
    }

    // Find each link's polygon and whether both of its ends reached the ground.
    const dtNavMesh& m = *nav;
    // The bake makes a single tile, so index 0 holds everything. Going through the const reference
    // selects the public getTile; the non-const overload is private in Detour.
    const dtMeshTile* tile = m.getTile(0);
    if (tile && tile->header) {
        const dtPolyRef base = m.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->offMeshConCount; ++i) {
            const dtOffMeshConnection& con = tile->offMeshCons[i];
            auto it = links.find(static_cast<NavLinkId>(con.userId));
            if (it == links.end()) continue;
            const dtPoly& poly = tile->polys[con.poly];
            bool startLinked = false, endLinked = false;
            // On a link polygon, edge 0 joins the ground at the start and edge 1 the ground at the
            // end. If one is missing, that end found no ground within its radius.
            for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                startLinked |= tile->links[k].edge == 0;
                endLinked |= tile->links[k].edge == 1;
            }
            // A polygon ref is the tile's base ref with the polygon index in its low bits.
            it->second.poly = base | static_cast<dtPolyRef>(con.poly);
            it->second.connected = startLinked && endLinked;
        }
    }
    for (const auto& [id, l] : links)
        if (!l.connected)
            Log::Warning(Str("Nav link '", l.name.empty() ? Str("#", id) : l.name,
                             "' does not reach the nav mesh of agent type ", settings.agentTypeId,
                             " at both ends"));
}

// Takes ownership of both Recast meshes. dirty starts as true, so EnsureBuilt makes the Detour
// mesh here.
NavMeshData::NavMeshData(const NavMeshSettings& settings, rcPolyMesh* polyMesh, rcPolyMeshDetail* detailMesh)
    : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
    impl_->polyMesh.reset(polyMesh);
    impl_->detail.reset(detailMesh);
    impl_->areaCosts.fill(1.0f);
    // Half size of the box Locate searches. A radius of 0.3 gives the minimum of 1 to each side, a
    // radius of 0.8 gives 1.6; up and down it is the agent height.
    const float horizontal = std::max(2.0f * settings.agentRadius, 1.0f);
    impl_->extents = glm::vec3(horizontal, settings.agentHeight, horizontal);
    EnsureBuilt();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
NavMeshData::~NavMeshData() = default;

// Any number of link changes cost one rebuild, at the next call that needs the mesh. Const methods
// may therefore rebuild, and they share one Detour query, so calls on the same object must not
// overlap between threads.
void NavMeshData::EnsureBuilt() const {
    if (impl_->dirty) impl_->Rebuild();
}

const NavMeshSettings& NavMeshData::Settings() const { return impl_->settings; }
int NavMeshData::PolygonCount() const { return impl_->polyMesh->npolys; }
glm::vec3 NavMeshData::BoundsMin() const {
    const float* b = impl_->polyMesh->bmin;
    return {b[0], b[1], b[2]};
}
glm::vec3 NavMeshData::BoundsMax() const {
    const float* b = impl_->polyMesh->bmax;
    return {b[0], b[1], b[2]};
}
glm::vec3 NavMeshData::LocateExtents() const { return impl_->extents; }
bool NavMeshData::IsBuilt() const {
    EnsureBuilt();
    return impl_->nav != nullptr;
}
// Rebuilds first if needed, so the number belongs to the mesh that the next query will use.
std::uint64_t NavMeshData::Version() const {
    EnsureBuilt();
    return impl_->version;
}

// Refuses negative costs and, by the negated test, NaN. No rebuild is needed, as Filter reads the
// costs anew for each query.
void NavMeshData::SetAreaCost(int area, float cost) {
    if (!NavArea::IsValid(area) || !(cost >= 0)) {
        Log::Error(Str("Nav area cost refused: area ", area, ", cost ", cost));
        return;
    }
    impl_->areaCosts[area] = cost;
}
float NavMeshData::GetAreaCost(int area) const {
    return NavArea::IsValid(area) ? impl_->areaCosts[area] : 0.0f;
}

NavLocation NavMeshData::Locate(const glm::vec3& point, int areaMask) const {
    EnsureBuilt();
    NavLocation out;
    if (!impl_->nav) return out;
    const dtQueryFilter filter = impl_->Filter(areaMask);
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    // Detour reports success even when the box holds no matching polygon and then leaves ref at 0,
    // so both are tested.
    if (dtStatusSucceed(
            impl_->query->findNearestPoly(V(point), V(impl_->extents), &filter, &ref, V(nearest))) &&
        ref)
        out = {ref, nearest};
    return out;
}

// Finds the row of polygons from start to the polygon nearest to `to`. It is Invalid when start is
// stale or either side has no ground; Partial still fills the corridor and sets end to a reachable
// point.
NavMeshPathStatus NavMeshData::FindCorridor(const NavLocation& start, const glm::vec3& to, int areaMask,
                                            std::vector<NavPolyRef>& corridor, glm::vec3& end) const {
    corridor.clear();
    EnsureBuilt();
    if (!impl_->nav || !start || !IsValid(start.poly)) return NavMeshPathStatus::Invalid;
    const NavLocation target = Locate(to, areaMask);
    if (!target) return NavMeshPathStatus::Invalid;
    const dtQueryFilter filter = impl_->Filter(areaMask);
    dtPolyRef polys[kMaxPath];
    int count = 0;
    const dtStatus status = impl_->query->findPath(start.poly, target.poly, V(start.point), V(target.point),
                                                   &filter, polys, &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return NavMeshPathStatus::Invalid;
    corridor.assign(polys, polys + count);
    // The second test also catches a corridor cut off by the buffer, where the last polygon is not
    // the target.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != target.poly;
    end = target.point;
    // The target lies outside the corridor, so end moves to the point of the last polygon closest
    // to it. FindCorners needs an end inside the corridor.
    if (partial) impl_->query->closestPointOnPoly(polys[count - 1], V(target.point), V(end), nullptr);
    return partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

// Pulls a string through the corridor and returns its bends, nearest first. When maxCorners is too
// small the later ones are left out, and then no corner has `end` set.
void NavMeshData::FindCorners(const glm::vec3& from, const glm::vec3& to,
                              const std::vector<NavPolyRef>& corridor, int maxCorners,
                              std::vector<NavCorner>& corners) const {
    corners.clear();
    EnsureBuilt();
    if (!impl_->nav || corridor.empty() || maxCorners <= 0) return;
    std::vector<float> points(static_cast<std::size_t>(maxCorners) * 3);
    std::vector<unsigned char> flags(maxCorners);
    std::vector<dtPolyRef> refs(maxCorners);
    int count = 0;
    impl_->query->findStraightPath(V(from), V(to), corridor.data(), static_cast<int>(corridor.size()),
                                   points.data(), flags.data(), refs.data(), &count, maxCorners);
    for (int i = 0; i < count; ++i) {
        NavCorner c;
        c.point = {points[i * 3], points[i * 3 + 1], points[i * 3 + 2]};
        c.poly = refs[i];
        // Marks the corner where a link is entered; c.poly is then the link polygon, which LinkAt
        // and LinkEndpoints accept.
        c.linkStart = (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0;
        c.end = (flags[i] & DT_STRAIGHTPATH_END) != 0;
        corners.push_back(c);
    }
}

// Slides towards `to` across neighbouring polygons, stopping at borders and never taking a link. A
// stale start returns an empty location, while a failed move returns `from` with visited empty.
NavLocation NavMeshData::MoveAlongSurface(const NavLocation& from, const glm::vec3& to, int areaMask,
                                          std::vector<NavPolyRef>& visited) const {
    visited.clear();
    EnsureBuilt();
    if (!impl_->nav || !IsValid(from.poly)) return {};
    const dtQueryFilter filter = impl_->Filter(areaMask);
    dtPolyRef buffer[16];
    int count = 0;
    glm::vec3 result(0.0f);
    if (dtStatusFailed(impl_->query->moveAlongSurface(from.poly, V(from.point), V(to), &filter, V(result),
                                                      buffer, &count, 16)) ||
        count == 0)
        return from;
    visited.assign(buffer, buffer + count);
    NavLocation out{buffer[count - 1], result};
    float h = 0;
    // The move works on the flat polygons, so the height is read from the detail mesh afterwards.
    if (dtStatusSucceed(impl_->query->getPolyHeight(out.poly, V(result), &h))) out.point.y = h;
    return out;
}

// `previous` is the polygon walked on before the link and settles the direction: a two-way link
// entered from its far side returns its ends swapped.
bool NavMeshData::LinkEndpoints(NavPolyRef previous, NavPolyRef link, glm::vec3& start,
                                glm::vec3& end) const {
    EnsureBuilt();
    if (!impl_->nav) return false;
    return dtStatusSucceed(impl_->nav->getOffMeshConnectionPolyEndPoints(previous, link, V(start), V(end)));
}

bool NavMeshData::IsValid(NavPolyRef poly) const {
    EnsureBuilt();
    return impl_->nav && poly != 0 && impl_->nav->isValidPolyRef(poly);
}

bool NavMeshData::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                                NavMeshPath& path) const {
    path.Clear();
    const NavLocation start = Locate(from, areaMask);
    if (!start) return false;
    std::vector<NavPolyRef> corridor;
    glm::vec3 end(0.0f);
    const NavMeshPathStatus status = FindCorridor(start, to, areaMask, corridor, end);
    if (status == NavMeshPathStatus::Invalid) return false;
    std::vector<NavCorner> corners;
    // Starts from the point snapped to the mesh, not from `from`, so the first corner lies on the
    // surface.
    FindCorners(start.point, end, corridor, kMaxPath, corners);
    std::vector<glm::vec3> points;
    points.reserve(corners.size());
    for (const NavCorner& c : corners) points.push_back(c.point);
    if (points.empty()) return false;
    path.Set(status, std::move(points));
    return true;
}

std::optional<NavMeshHit> NavMeshData::SamplePosition(const glm::vec3& point, float maxDistance,
                                                      int areaMask) const {
    EnsureBuilt();
    if (!impl_->nav || !(maxDistance >= 0)) return std::nullopt;
    const dtQueryFilter filter = impl_->Filter(areaMask);
    // Detour picks its "nearest" polygon by its own measure inside a box; the box holds every
    // point within maxDistance, so the truly nearest point is among the polygons it touches.
    CollectPolys collect;
    const glm::vec3 half(maxDistance);
    impl_->query->queryPolygons(V(point), V(half), &filter, &collect);
    std::optional<NavMeshHit> best;
    for (dtPolyRef ref : collect.refs) {
        glm::vec3 closest(0.0f);
        if (dtStatusFailed(impl_->query->closestPointOnPoly(ref, V(point), V(closest), nullptr))) continue;
        const float d = glm::distance(point, closest);
        // The corners of the box reach beyond maxDistance: with 2, a point 2 away in both x and z
        // is 2.83 off and is dropped. On a tie the polygon found first stays.
        if (d > maxDistance || (best && d >= best->distance)) continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // The unchecked lookup is enough, as the ref has just come from this mesh. Subtracting 1
        // below turns the Detour area back into a NavArea.
        impl_->nav->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        best = NavMeshHit{true, closest, glm::vec3(0, 1, 0), d, poly->getArea() - 1};
    }
    return best;
}

bool NavMeshData::Raycast(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    const NavLocation start = Locate(from, areaMask);
    if (!start) {
        hit = NavMeshHit{true, from, glm::vec3(0.0f), 0.0f, -1};
        return true;
    }
    const dtQueryFilter filter = impl_->Filter(areaMask);
    dtRaycastHit rh;
    dtPolyRef visited[kMaxPath];
    rh.path = visited;
    rh.maxPath = kMaxPath;
    if (dtStatusFailed(impl_->query->raycast(start.poly, V(start.point), V(to), &filter, 0, &rh)) ||
        rh.pathCount == 0) {
        hit = NavMeshHit{true, start.point, glm::vec3(0.0f), 0.0f, -1};
        return true;
    }
    // Detour sets t to the fraction of the way to the wall, or to FLT_MAX if the ray arrives. From
    // x = 0 to 10, t = 0.4 stops at x = 4. Polygons outside areaMask count as walls.
    const bool blocked = rh.t <= 1.0f;
    const glm::vec3 flat = start.point + (to - start.point) * (blocked ? rh.t : 1.0f);
    glm::vec3 position = flat;
    const dtPolyRef last = visited[rh.pathCount - 1];
    float h = 0;
    // The ray runs in the xz plane, so the interpolated y may be off the ground; the height of the
    // last polygon replaces it.
    if (dtStatusSucceed(impl_->query->getPolyHeight(last, V(flat), &h))) position.y = h;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    impl_->nav->getTileAndPolyByRefUnsafe(last, &tile, &poly);
    hit.hit = blocked;
    hit.position = position;
    hit.normal = blocked ? glm::vec3(rh.hitNormal[0], rh.hitNormal[1], rh.hitNormal[2]) : glm::vec3(0.0f);
    hit.distance = glm::distance(start.point, position);
    hit.area = poly->getArea() - 1;
    return blocked;
}

// Returns 0 if the link is not taken: silently for another agent type, with an error for a bad
// area or a full mesh.
NavLinkId NavMeshData::AddLink(const NavMeshLinkData& link, std::string name) {
    // A link meant for another agent type does not belong here.
    if (link.agentTypeId >= 0 && link.agentTypeId != impl_->settings.agentTypeId) return 0;
    if (!NavArea::IsValid(link.area)) {
        Log::Error(Str("Nav link '", name, "' refused: area ", link.area, " is not an area id"));
        return 0;
    }
    // Takes the lowest free Detour area, so areas of removed links are used again: with 17 and 19
    // taken, the next link gets 18.
    int area = kFirstLinkArea;
    for (; area < DT_MAX_AREAS; ++area) {
        bool used = false;
        for (const auto& [id, l] : impl_->links) used |= l.detourArea == area;
        if (!used) break;
    }
    if (area >= DT_MAX_AREAS) {
        Log::Error(Str("Nav link '", name, "' refused: the nav mesh of agent type ",
                       impl_->settings.agentTypeId, " holds its maximum of ", DT_MAX_AREAS - kFirstLinkArea,
                       " links"));
        return 0;
    }
    const NavLinkId id = impl_->nextLink++;
    impl_->links[id] = Impl::Link{std::move(name), link, area, 0, false};
    impl_->dirty = true;
    return id;
}

bool NavMeshData::UpdateLink(NavLinkId id, const NavMeshLinkData& link) {
    auto it = impl_->links.find(id);
    if (it == impl_->links.end()) return false;
    if (!NavArea::IsValid(link.area)) {
        Log::Error(
            Str("Nav link '", it->second.name, "' update refused: area ", link.area, " is not an area id"));
        return false;
    }
    // Compared before the new data overwrites the old. Only a change of shape needs a rebuild; the
    // cost is read by the next Filter anyway.
    const bool reshape = !it->second.data.SameShape(link);
    it->second.data = link;
    if (reshape) {
        impl_->dirty = true;
    } else if (!impl_->dirty && impl_->nav && it->second.poly) {
        // Enabling, disabling or changing the area is patched straight into the mesh, so Version
        // and existing polygon refs stay as they are. When a rebuild is already due, it sets the
        // flags itself.
        impl_->nav->setPolyFlags(it->second.poly, impl_->LinkFlags(it->second));
    }
    return true;
}

bool NavMeshData::RemoveLink(NavLinkId id) {
    if (impl_->links.erase(id) == 0) return false;
    // The link polygon stays in the Detour mesh until the next call rebuilds it.
    impl_->dirty = true;
    return true;
}

int NavMeshData::LinkCount() const { return static_cast<int>(impl_->links.size()); }

bool NavMeshData::IsLinkConnected(NavLinkId id) const {
    EnsureBuilt();
    auto it = impl_->links.find(id);
    return it != impl_->links.end() && it->second.connected;
}

// Returns 0 for ground polygons and for ref 0, which must not match links whose poly is still 0.
NavLinkId NavMeshData::LinkAt(NavPolyRef poly) const {
    EnsureBuilt();
    for (const auto& [id, l] : impl_->links)
        if (l.poly == poly && poly != 0) return id;
    return 0;
}

}  // namespace engine
