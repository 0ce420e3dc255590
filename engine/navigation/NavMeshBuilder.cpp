/*
 * Turns the triangles and volumes of a build source into a nav mesh by running the Recast steps in
 * order: voxels, filters, compact heightfield, erosion, area marking, regions, contours, polygons
 * and detail mesh. Each step reads what the one before produced, so the order is fixed. Any
 * failure ends the bake through one helper that logs it and returns a result without data. On
 * success the polygon and detail meshes pass to NavMeshData, which makes the Detour mesh from
 * them.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/RecastMemory.h"

namespace engine {

namespace {

// Recast reports its failures through the context; keep the last error for the result.
class BuildContext final : public rcContext {
public:
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) lastError = msg;
    }
};

// The convex outline, seen from above, of a box volume: Recast marks areas by prisms.
std::vector<float> VolumeOutline(const NavMeshVolume& v, float& minY, float& maxY) {
    const glm::vec3 h = v.size * 0.5f;
    std::vector<glm::vec2> points;
    minY = INFINITY;
    maxY = -INFINITY;
    // Corners are projected onto the xz plane, while their lowest and highest y become the floor
    // and ceiling of the prism.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const glm::vec3 p = v.center + v.rotation * local;
        points.emplace_back(p.x, p.z);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Monotone chain hull.
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn left, zero when they lie on a line or coincide. Popping on <= 0
    // therefore also removes the duplicates an upright box yields, whose top and bottom corners
    // project to the same points.
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The first pass built the lower chain from left to right; this one adds the upper chain going
    // back. t stops it from popping points of the lower chain.
    for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The last point repeats the first and is dropped. An upright box ends with k = 5 and so 4
    // points; one with no width in x ends with k = 3 and 2 points.
    hull.resize(k > 0 ? k - 1 : 0);
    std::vector<float> out;
    // Recast reads x, y, z triples but takes the height from minY and maxY, so y stays 0 here.
    for (const glm::vec2& p : hull) out.insert(out.end(), {p.x, 0.0f, p.y});
    return out;
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshBuildSource& source, const NavMeshSettings& s) {
    const auto begin = std::chrono::steady_clock::now();
    NavMeshBuildResult result;
    const std::string who = Str("Nav mesh bake for agent type ", s.agentTypeId, " (", s.agentTypeName, ")");
    // Returns a copy of result. Its data is still empty at every call, as it is filled only after
    // the last check, so a failed result converts to false.
    auto fail = [&](std::string why) {
        result.error = who + ": " + why;
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        Log::Error(result.error);
        return result;
    };
    // Written as negated comparisons so that NaN is refused too: every comparison with NaN is
    // false.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentRadius >= 0) || !(s.agentHeight > 0) ||
        !(s.agentMaxClimb >= 0) || !(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90))
        return fail("the agent or voxel settings are out of range");
    if (source.Empty()) return fail("there is no geometry");

    const auto& verts = source.Vertices();
    const auto& indices = source.Indices();
    const int nverts = static_cast<int>(verts.size());
    const int ntris = source.TriangleCount();
    // Recast wants a flat array of floats. A glm::vec3 is three packed floats, so the vertices can
    // be passed without a copy.
    const float* vdata = &verts[0].x;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent, so the voxel mesh does not promise more room than there is.
    // With cells 0.25 wide and high, a height of 1.8 becomes 8 cells (7.2 up), a climb of 0.4
    // becomes 1 (1.6 down) and a radius of 0.6 becomes 3 (2.4 up).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Region limits are given as areas in world units and become cell counts: 2 with a cell size
    // of 0.25 gives 2 / 0.0625 = 32 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast takes 0 as "no height sampling"; distances under 0.9 cells are turned into that.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(vdata, nverts, cfg.bmin, cfg.bmax);
    // Room above the highest surface for the agent to stand.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    BuildContext ctx;
    recast::Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the heightfield");

    // Detour areas: NavArea a is a + 1; 0 (Recast's null area) is an obstacle.
    std::vector<unsigned char> areas(ntris);
    for (int i = 0; i < ntris; ++i) {
        const int a = source.TriangleAreas()[i];
        // NavArea 2 becomes 3. An id outside 0..15 quietly becomes an obstacle here, whereas a
        // volume with such an id fails the bake.
        areas[i] = (NavArea::IsValid(a) && a != NavArea::NotWalkable) ? static_cast<unsigned char>(a + 1)
                                                                      : RC_NULL_AREA;
    }
    // Takes the area away from triangles that are too steep or face down, and leaves the other ids
    // as set above. It goes by the winding, so a triangle wound the wrong way round is no floor.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, vdata, nverts, indices.data(), ntris,
                               areas.data());
    // Recast rounds a surface up to the top of its voxel, and a surface lying exactly on a voxel
    // boundary may land a whole voxel high. Lowering the triangles by half a voxel within the
    // unchanged bounds puts the baked surface within half a voxel of the real one.
    std::vector<float> lowered(vdata, vdata + nverts * 3);
    for (int i = 0; i < nverts; ++i) lowered[i * 3 + 1] -= 0.5f * cfg.ch;
    if (!rcRasterizeTriangles(&ctx, lowered.data(), nverts, indices.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("rasterizing failed");
    // This filter can make a low obstacle, such as a kerb, walkable when it is within climbing
    // height of walkable ground; the two after it only take spans away. Run last, it could bring
    // back spans they had rejected.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    recast::Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("building the compact heightfield failed");
    // The compact heightfield holds all that the later steps need, so the voxel memory is given
    // back early.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding the walkable area failed");
    // Marking comes after erosion, so a cut-out ends at the outline of its volume, with no agent
    // radius added. Volumes apply in order and a later one overwrites an earlier one, but cells
    // that are already obstacles stay so.
    for (const NavMeshVolume& v : source.Volumes()) {
        if (!NavArea::IsValid(v.area))
            return fail(Str("a volume names area ", v.area, ", which is not an area id"));
        float minY = 0, maxY = 0;
        const std::vector<float> outline = VolumeOutline(v, minY, maxY);
        // Three corners make 9 floats, the least that encloses an area.
        if (outline.size() < 9) continue;  // a flat volume marks nothing
        const unsigned char id =
            v.area == NavArea::NotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(v.area + 1);
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3), minY, maxY, id,
                             *chf);
    }
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field failed");
    // The border size is 0 because a single tile has no neighbours to match.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("building regions failed");

    recast::Owned<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("building contours failed");
    recast::Owned<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
        return fail("building polygons failed");
    recast::Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("building the detail mesh failed");
    if (poly->npolys == 0) return fail("no walkable surface is left for this agent");
    // Detour indexes vertices with 16 bits and refuses this many; testing here gives a clearer
    // error.
    if (poly->nverts >= 0xffff) return fail("the mesh has too many vertices for one tile");
    // Flags are what area masks are tested against. A Jump polygon (NavArea 2) has Recast area 3
    // and gets flag 1 << 2 = 4.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = static_cast<unsigned short>(NavArea::MaskOf(static_cast<int>(poly->areas[i]) - 1));

    // release() hands both meshes over to NavMeshData, whose constructor builds at once, so
    // IsBuilt can tell right away whether it worked.
    auto data = std::make_shared<NavMeshData>(s, poly.release(), detail.release());
    if (!data->IsBuilt()) return fail("the Detour mesh could not be created");
    result.data = std::move(data);
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return result;
}

}  // namespace engine
