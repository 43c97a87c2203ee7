/*
 * Builds a walkable mesh from the scene's floors with Recast, then answers queries and moves
 * agents on it with Detour. The build runs from gathered boxes through voxels, contours and
 * polygons to a single Detour tile and gives up at the first stage that fails; afterwards it
 * closes the footprints of shown obstacles and places the waiting agents. Each frame Animate
 * steers the placed agents, updates the crowd once and writes the results back to their objects.
 * The agent list outlives the mesh: Clear only marks agents as unplaced, and the next successful
 * build places them again.
 */
#include "Engine/Navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationObstacle.h"
#include "Engine/Platform/Log.h"

namespace Engine::Navigation {

namespace {

constexpr unsigned short kWalkableFlag = 1;  // area 0 ("Walkable") is mask bit 1
constexpr float kArrival = 0.05f;            // closer than this counts as arrived
// The mesh covers at most this many cells a side: past it, one typo in a floor's size would
// cost gigabytes and minutes.
constexpr float kMaxCellsPerSide = 2048.0f;
// Corners farther out than this are a mistake, and their cell arithmetic would overflow.
constexpr float kMaxCoordinate = 100000.0f;
constexpr int kMaxFootprintVertices = 32;  // a box's outline, bevelled where it is grown

using Corners = std::array<Math::Vector3, 8>;

bool InReach(const Corners& corners) {
    return std::all_of(corners.begin(), corners.end(), [](const Math::Vector3& corner) {
        return glm::all(glm::lessThanEqual(glm::abs(corner), Math::Vector3(kMaxCoordinate)));
    });  // NaN compares false, so it is out of reach too
}

// The corners' extent across the ground (x and z).
Math::Vector2 GroundExtent(const Corners& corners) {
    Math::Vector2 low(corners[0].x, corners[0].z);
    Math::Vector2 high = low;
    for (const Math::Vector3& corner : corners) {
        low = glm::min(low, Math::Vector2(corner.x, corner.z));
        high = glm::max(high, Math::Vector2(corner.x, corner.z));
    }
    return high - low;
}

// The twelve triangles of a box, each wound so that Recast sees its outward normal.
void AppendBox(const Corners& corners, std::vector<float>& vertices, std::vector<int>& triangles) {
    // Indices count from the vertices already there: in the second box base is 8, so its corner 3
    // becomes index 11.
    const int base = static_cast<int>(vertices.size() / 3);
    Math::Vector3 middle{0.0f};
    for (const Math::Vector3& corner : corners) {
        vertices.insert(vertices.end(), {corner.x, corner.y, corner.z});
        // Each corner adds an eighth, so this ends as the box's centre, the inside point that the
        // winding test measures from.
        middle += corner * 0.125f;
    }
    // Faces as corner quads: -x, +x, -y, +y, -z, +z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& face : kFaces) {
        for (const auto& tri : {std::array<int, 3>{face[0], face[1], face[2]},
                                std::array<int, 3>{face[0], face[2], face[3]}}) {
            const Math::Vector3& a = corners[static_cast<size_t>(tri[0])];
            const Math::Vector3& b = corners[static_cast<size_t>(tri[1])];
            const Math::Vector3& c = corners[static_cast<size_t>(tri[2])];
            // The triangle's normal is compared with the direction from the centre to the
            // triangle, and b and c swap when they disagree. On an upright, unmirrored box,
            // corners 2, 3, 7 of the +y face give a normal pointing down, so they are stored as 2,
            // 7, 3. Testing each triangle also copes with mirrored transforms, which flip the
            // winding.
            const bool outward =
                glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle) > 0;
            triangles.insert(triangles.end(), {base + tri[0], base + (outward ? tri[1] : tri[2]),
                                               base + (outward ? tri[2] : tri[1])});
        }
    }
}

// Convex outline of the corners seen from above, for marking an obstacle's footprint.
std::vector<float> Outline(const Corners& corners, float& low, float& high) {
    std::vector<Math::Vector2> points;
    // The range starts inside out so that the first corner sets both ends.
    low = std::numeric_limits<float>::max();
    high = -low;
    for (const Math::Vector3& corner : corners) {
        points.push_back({corner.x, corner.z});
        low = std::min(low, corner.y);
        high = std::max(high, corner.y);
    }
    // The hull walk needs the points from left to right, ties by z, which these 2D points hold in
    // y.
    std::sort(points.begin(), points.end(), [](const Math::Vector2& a, const Math::Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // Twice the signed area of the triangle o, a, b: positive for a left turn, 0 when the three
    // lie on one line or two of them coincide.
    auto cross = [](const Math::Vector2& o, const Math::Vector2& a, const Math::Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Both chains together never hold more than twice the points.
    std::vector<Math::Vector2> hull(points.size() * 2);
    size_t k = 0;
    // The first pass keeps one side of the hull. Because a cross of 0 also drops a point,
    // duplicates and points along a straight edge go: an unrotated box's 8 corners fall on 4 spots
    // seen from above and leave 4 points.
    for (size_t i = 0; i < points.size(); ++i) {  // monotone chain
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back from right to left makes the other side; t keeps this pass from dropping points
    // of the first one.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    // The walk ends on the point it began with, so that repeat is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<float> outline;
    for (const Math::Vector2& p : hull)
        outline.insert(outline.end(), {p.x, 0.0f, p.y});
    return outline;
}

// ---- the build's stages, in order; each logs its own failure ----

bool Fail(const char* stage) {
    Platform::Log::Error("Navigation mesh not built: {} failed", stage);
    return false;
}

// What the mesh is made from: the shown floors as one triangle soup, and every obstacle in
// reach. Hidden obstacles count too: a machine not built yet gets its footprint now.
struct BuildInput {
    // Three floats to a vertex and three indices to a triangle, the flat layout that Recast reads.
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<NavigationObstacle*> obstacles;

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

BuildInput GatherInput(const Core::Scene& scene, const NavMeshSettings& s) {
    BuildInput input;
    for (const auto& object : scene.Objects()) {
        // Looked for before the visibility check below, which would skip hidden obstacles. An
        // object can be both obstacle and floor.
        if (auto* obstacle = object->FindComponent<NavigationObstacle>(); obstacle) {
            if (InReach(obstacle->WorldCorners()))
                input.obstacles.push_back(obstacle);
            else
                Platform::Log::Error(
                    "Navigation obstacle on \"{}\" left out: a corner lies beyond {} m",
                    object->Path(), kMaxCoordinate);
        }
        if (!object->ActiveInHierarchy()) continue;
        const auto* floor = object->FindComponent<NavigationFloor>();
        if (!floor || !floor->Enabled()) continue;
        const Corners corners = floor->WorldCorners();
        // Reach is tested before width, because a NaN corner fails here but could slip through the
        // width comparison.
        if (!InReach(corners)) {
            Platform::Log::Error("Navigation floor on \"{}\" left out: a corner lies beyond {} m",
                                 object->Path(), kMaxCoordinate);
        } else if (glm::any(glm::lessThan(GroundExtent(corners), Math::Vector2(s.cellSize)))) {
            Platform::Log::Warning(
                "Navigation floor on \"{}\" left out: narrower than a cell ({} m)", object->Path(),
                s.cellSize);
        } else {
            AppendBox(corners, input.vertices, input.triangles);
        }
    }
    return input;
}

// Recast's parameters from the settings, and the grid over the floors' bounds; false (logged)
// when the floors span more than the mesh covers.
bool Configure(const BuildInput& input, const NavMeshSettings& s, rcConfig& config) {
    config = rcConfig{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so that rounding goes against the agent:
    // with 0.3 m cells, a height of 2 m needs 7 cells (6.67 rounded up) while a climb of 0.5 m
    // gets 1 (1.67 rounded down).
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Recast counts this in cells, so the 12 is in metres: cells of 0.25 m give 48.
    config.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    config.maxSimplificationError = 1.3f;
    // Areas are counted in cells too: islands under 64 cells are dropped, and regions under 400
    // are merged into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Detour takes no polygon with more than six vertices, so a higher value here would make
    // CreateNavMeshData fail.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = s.cellSize * 6.0f;
    config.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(input.vertices.data(), input.VertexCount(), config.bmin, config.bmax);
    // The bounds come from the floors alone, so the highest one needs an agent's height of room
    // added above it.
    config.bmax[1] += s.agentHeight;
    const float sideX = config.bmax[0] - config.bmin[0];
    const float sideZ = config.bmax[2] - config.bmin[2];
    // Checked before the grid is sized, since the cell count grows with the square of the side.
    // With 0.25 m cells the limit is 512 m.
    if (std::max(sideX, sideZ) > kMaxCellsPerSide * s.cellSize) {
        Platform::Log::Error(
            "Navigation mesh not built: the floors span {} x {} m, more than the {} m a side it "
            "covers",
            sideX, sideZ, kMaxCellsPerSide * s.cellSize);
        return false;
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return true;
}

// The free function is part of the type, so the deleter stores nothing and each kind of Recast
// object is released by its own call.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* data) const { Free(data); }
};
template <class T, void (*Free)(T*)>
using RecastOwned = std::unique_ptr<T, RecastFree<T, Free>>;

// Recast's working state from the voxels to the polygons; each stage fills the next part.
struct RecastBuild {
    rcConfig config{};
    // False switches off Recast's own logging and timers; failures are reported through Fail.
    rcContext context{false};
    RecastOwned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    RecastOwned<rcCompactHeightfield, rcFreeCompactHeightfield> compact{
        rcAllocCompactHeightfield()};
    RecastOwned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
    RecastOwned<rcPolyMesh, rcFreePolyMesh> polys{rcAllocPolyMesh()};
    RecastOwned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
};

// The floors as voxels, filtered to where an agent can stand, then compacted.
bool Rasterise(const BuildInput& input, RecastBuild& recast) {
    const rcConfig& config = recast.config;
    rcContext* context = &recast.context;
    rcHeightfield& solid = *recast.solid;
    if (!rcCreateHeightfield(context, solid, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch))
        return Fail("heightfield");
    // 0 is Recast's null area, and the marking below raises only triangles that face up and are
    // gentle enough. The sides and undersides of a level floor box therefore stay unwalkable,
    // which relies on the outward winding from AppendBox.
    std::vector<unsigned char> areas(static_cast<size_t>(input.TriangleCount()), 0);
    rcMarkWalkableTriangles(context, config.walkableSlopeAngle, input.vertices.data(),
                            input.VertexCount(), input.triangles.data(), input.TriangleCount(),
                            areas.data());
    if (!rcRasterizeTriangles(context, input.vertices.data(), input.VertexCount(),
                              input.triangles.data(), areas.data(), input.TriangleCount(), solid,
                              config.walkableClimb))
        return Fail("rasterising");
    // This filter comes first because it can make spans walkable again, such as a low kerb; the
    // next two then take away ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(context, config.walkableClimb, solid);
    rcFilterLedgeSpans(context, config.walkableHeight, config.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(context, config.walkableHeight, solid);
    // The compact form describes the open space above the spans; footprints, regions and detail
    // heights are all worked out on it.
    if (!rcBuildCompactHeightfield(context, config.walkableHeight, config.walkableClimb, solid,
                                   *recast.compact))
        return Fail("compacting");
    return true;
}

// Ties an obstacle to the area number its polygons will carry, by which ApplyBlocking finds them
// again.
struct CutFootprint {
    NavigationObstacle* obstacle;
    unsigned char area;
};

// Each obstacle's footprint, grown by the agents' radius, becomes an area of its own, so that
// its polygons can be closed and opened later. Areas 1..62 are free for that; past them a
// shown obstacle is cut for good and a hidden one is left out.
std::vector<CutFootprint> CutFootprints(const std::span<NavigationObstacle* const> obstacles,
                                        const NavMeshSettings& s, RecastBuild& recast) {
    const rcConfig& config = recast.config;
    std::vector<CutFootprint> cuts;
    for (NavigationObstacle* obstacle : obstacles) {
        // Only the part over the floors matters, and it keeps the cell arithmetic in range.
        Corners corners = obstacle->WorldCorners();
        for (Math::Vector3& corner : corners)
            corner = glm::clamp(
                corner, Math::Vector3(config.bmin[0], config.bmin[1], config.bmin[2]) - 1.0f,
                Math::Vector3(config.bmax[0], config.bmax[1], config.bmax[2]) + 1.0f);
        float low, high;
        const std::vector<float> outline = Outline(corners, low, high);
        // Fewer than three points, at three floats each, enclose no ground. An obstacle wholly
        // beyond one side of the floors is flattened by the clamp into a line of 2 points, 6
        // floats, and is skipped here.
        if (outline.size() < 9) continue;
        const int count = static_cast<int>(outline.size() / 3);
        // RC_WALKABLE_AREA is 63 and stands for the floor. The first cut gets area 1; with 61 cuts
        // made 62 is still below 63, and with 62 made the test fails.
        if (cuts.size() + 1 < RC_WALKABLE_AREA) {
            const auto area = static_cast<unsigned char>(cuts.size() + 1);
            // The outline has at most 8 points, and bevelling turns a corner into at most two, so
            // the 16 vertices fit.
            float grown[3 * kMaxFootprintVertices];
            // The radius must be added by hand, because the later erosion keeps clear only of
            // unwalkable ground and this footprint stays walkable for now.
            const int grownCount =
                rcOffsetPoly(outline.data(), count, s.agentRadius, grown, kMaxFootprintVertices);
            // If growing gave no usable polygon, the bare outline is marked instead. The range
            // starts a climb's height below the obstacle, so that an obstacle slightly above the
            // floor still marks the floor under it.
            rcMarkConvexPolyArea(&recast.context, grownCount >= 3 ? grown : outline.data(),
                                 grownCount >= 3 ? grownCount : count, low - s.agentMaxClimb, high,
                                 area, *recast.compact);
            cuts.push_back({obstacle, area});
        } else {
            Platform::Log::Warning(
                "Navigation obstacle on \"{}\": too many to switch; {}",
                obstacle->GetObject().Path(),
                obstacle->IsActiveAndEnabled() ? "it blocks for good" : "it will not block");
            // The outline goes in ungrown here: a null area is unwalkable, so the erosion in
            // BuildContours adds the agents' radius around it.
            if (obstacle->IsActiveAndEnabled())
                rcMarkConvexPolyArea(&recast.context, outline.data(), count, low - s.agentMaxClimb,
                                     high, RC_NULL_AREA, *recast.compact);
        }
    }
    return cuts;
}

// The walkable area shrunk by the agents' radius, split into regions and traced as contours.
bool BuildContours(RecastBuild& recast) {
    const rcConfig& config = recast.config;
    rcContext* context = &recast.context;
    rcCompactHeightfield& compact = *recast.compact;
    // Erosion has to come after CutFootprints, so that obstacles cut for good get their margin as
    // well as the mesh's outer edge.
    if (!rcErodeWalkableArea(context, config.walkableRadius, compact)) return Fail("eroding");
    // The region step grows its regions from this distance field, so it must be built first.
    if (!rcBuildDistanceField(context, compact)) return Fail("distance field");
    // Regions do not cross from one area into another, which is what gives a footprint polygons of
    // its own. The border is 0 because the mesh is a single tile.
    if (!rcBuildRegions(context, compact, 0, config.minRegionArea, config.mergeRegionArea))
        return Fail("regions");
    if (!rcBuildContours(context, compact, config.maxSimplificationError, config.maxEdgeLen,
                         *recast.contours))
        return Fail("contours");
    return true;
}

// Each polygon takes over the area of its contour, and FlagPolygons and ApplyBlocking depend on
// that.
bool BuildPolyMesh(RecastBuild& recast) {
    if (!rcBuildPolyMesh(&recast.context, *recast.contours, recast.config.maxVertsPerPoly,
                         *recast.polys))
        return Fail("polygons");
    return true;
}

// Adds heights sampled from the compact heightfield, so that points on the mesh follow the floor
// more closely than the coarse polygons would.
bool BuildDetailMesh(RecastBuild& recast) {
    if (!rcBuildPolyMeshDetail(&recast.context, *recast.polys, *recast.compact,
                               recast.config.detailSampleDist, recast.config.detailSampleMaxError,
                               *recast.detail))
        return Fail("detail");
    return true;
}

// The floor is area 0; a footprint keeps its own area, walkable until its obstacle shows.
bool FlagPolygons(rcPolyMesh& polys) {
    // Floors that are too steep or too small leave no polygon, which is reported by its own name
    // instead of failing later as mesh data.
    if (polys.npolys == 0) return Fail("walkable area (none left)");
    for (int i = 0; i < polys.npolys; ++i) {
        polys.flags[i] = polys.areas[i] != RC_NULL_AREA ? kWalkableFlag : 0;
        // The floor moves from Recast's 63 to area 0 while footprints keep 1 to 62, so switching a
        // footprint by its area never touches the floor.
        if (polys.areas[i] == RC_WALKABLE_AREA) polys.areas[i] = 0;
    }
    return true;
}

struct NavMeshData {
    unsigned char* bytes = nullptr;  // dtAlloc'ed; the mesh that takes it frees it
    int size = 0;
};

// Detour's single tile from the polygons; null bytes (logged) when it cannot be made.
NavMeshData CreateNavMeshData(const RecastBuild& recast, const NavMeshSettings& s) {
    const rcPolyMesh& polys = *recast.polys;
    const rcPolyMeshDetail& detail = *recast.detail;
    // The parameters only point into the Recast meshes; Detour copies what it needs into the new
    // bytes, so the Recast state can go once this returns.
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These are in metres, unlike the cell counts of the same names in rcConfig.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = recast.config.cs;
    params.ch = recast.config.ch;
    // The tree lets nearest-polygon searches skip most of the tile instead of testing each
    // polygon.
    params.buildBvTree = true;
    NavMeshData data;
    if (!dtCreateNavMeshData(&params, &data.bytes, &data.size)) {
        Fail("mesh data");
        return {};
    }
    return data;
}

}  // namespace

// Owns the Detour objects behind one mesh. The crowd and the query point into the mesh, so the
// mesh is freed last. Detour's free functions accept null, which matters when StartDetour gives up
// halfway.
struct NavigationWorld::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;

    ~Detour() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavigationWorld::NavigationWorld(NavMeshSettings settings) : _settings(settings) {
    _agents.reserve(64);
}

NavigationWorld::~NavigationWorld() {
    // Remove takes the agent off the list and clears its _world, so the loop ends and an agent
    // that outlives this world does not call into it.
    while (!_agents.empty())
        Remove(*_agents.back());
}

bool NavigationWorld::HasNavMesh() const {
    return _detour != nullptr;
}

void NavigationWorld::SceneLoaded(Core::Scene& scene) {
    Build(scene);
}

void NavigationWorld::SceneUnloading(Core::Scene& /*scene*/) {
    Clear();
}

void NavigationWorld::Clear() {
    // The indices belong to the crowd about to be freed; -1 makes the agents count as off the mesh
    // until Join places them again.
    for (NavigationAgent* agent : _agents)
        agent->_crowdIndex = -1;
    _detour.reset();
    _footprints.clear();
}

bool NavigationWorld::Build(const Core::Scene& scene) {
    // The old mesh goes first, so a failed build leaves no mesh at all instead of the previous
    // one.
    Clear();
    const BuildInput input = GatherInput(scene, _settings);
    // A scene without usable floors simply has no mesh; that is not logged as a failed build.
    if (input.triangles.empty()) return false;
    RecastBuild recast;
    if (!Configure(input, _settings, recast.config) || !Rasterise(input, recast)) return false;
    // Footprints must be marked after the voxels exist and before regions are drawn. They are
    // recorded as open, because their polygons do not exist yet.
    for (const CutFootprint& cut : CutFootprints(input.obstacles, _settings, recast))
        _footprints.push_back({cut.obstacle, cut.area, false});
    if (!BuildContours(recast) || !BuildPolyMesh(recast) || !BuildDetailMesh(recast) ||
        !FlagPolygons(*recast.polys))
        return false;
    const NavMeshData data = CreateNavMeshData(recast, _settings);
    if (!data.bytes) return false;
    _detour = StartDetour(data.bytes, data.size, _settings);
    if (!_detour) return false;
    // FlagPolygons left the footprints open, so those of shown obstacles are closed now, before
    // the agents join: otherwise an agent could be placed on one.
    for (Footprint& footprint : _footprints) {
        footprint.blocking = footprint.obstacle->IsActiveAndEnabled();
        ApplyBlocking(footprint);
    }
    for (NavigationAgent* agent : _agents)
        Join(*agent);
    return true;
}

std::unique_ptr<NavigationWorld::Detour> NavigationWorld::StartDetour(unsigned char* data,
                                                                      const int dataSize,
                                                                      const NavMeshSettings& s) {
    auto detour = std::make_unique<Detour>();
    detour->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the bytes once init succeeds; when it fails they still
    // belong to this function, which frees them.
    if (dtStatusFailed(detour->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Fail("mesh");
        return nullptr;
    }
    detour->query = dtAllocNavMeshQuery();
    detour->crowd = dtAllocCrowd();
    // 2048 is the number of nodes one path search may use. The crowd is laid out for agents up to
    // kMaxRadius, which is why SendParameters clamps the radius to it.
    if (dtStatusFailed(detour->query->init(detour->mesh, 2048)) ||
        !detour->crowd->init(s.maxAgents, NavigationAgent::kMaxRadius, detour->mesh)) {
        Fail("queries");
        return nullptr;
    }
    // This world's own path queries and the crowd use separate filters. Both must ask for the same
    // flag, so that clearing it on a polygon closes the polygon to both.
    detour->filter.setIncludeFlags(kWalkableFlag);
    detour->crowd->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
    return detour;
}

void NavigationWorld::SetObstacleBlocking(const NavigationObstacle& obstacle, const bool blocking) {
    for (Footprint& footprint : _footprints) {
        // A state that has not changed is skipped, which saves a walk over all polygons.
        if (footprint.obstacle.Get() != &obstacle || footprint.blocking == blocking) continue;
        footprint.blocking = blocking;
        ApplyBlocking(footprint);
    }
}

// An obstacle without a footprint, such as one left out of the build, also gives false.
bool NavigationWorld::IsObstacleBlocking(const NavigationObstacle& obstacle) const {
    for (const Footprint& footprint : _footprints) {
        if (footprint.obstacle.Get() == &obstacle) return footprint.blocking;
    }
    return false;
}

void NavigationWorld::ApplyBlocking(const Footprint& footprint) {
    // Footprints can exist without a mesh, when a build stage after the cutting failed; then there
    // are no polygons to flag.
    if (!_detour) return;
    // No filter passes a polygon without flags: paths, moves and the nearest-point queries all
    // go round it, and the crowd moves an agent standing on one to the nearest clear point.
    dtNavMesh& mesh = *_detour->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(mesh).getTile(t);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            if (tile->polys[i].getArea() != footprint.area) continue;
            // A polygon's reference is its tile's base with the polygon's index in the low bits.
            // Flags can change in place, so no rebuild is needed.
            mesh.setPolyFlags(base | static_cast<dtPolyRef>(i),
                              footprint.blocking ? 0 : kWalkableFlag);
        }
    }
}

bool NavigationWorld::NearestPoint(const Math::Vector3& position, float maxDistance, int areaMask,
                                   NavigationPoint& hit) const {
    hit = NavigationPoint{};
    // Written as a negated test so that a NaN distance is turned away along with a negative one.
    if (!_detour || !(maxDistance >= 0.0f)) return false;
    dtQueryFilter filter;
    // The mask is matched against polygon flags, which have 16 bits: kAllAreas (-1) becomes
    // 0xFFFF, and kWalkableAreaMask equals kWalkableFlag. A closed footprint has no flags, so no
    // mask finds it.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            _detour->query->findNearestPoly(&position.x, extents, &filter, &ref, nearest)) ||
        ref == 0)
        return false;
    const Math::Vector3 point{nearest[0], nearest[1], nearest[2]};
    const float distance = glm::length(point - position);
    // The search covers a cube, whose corners lie farther away than its sides: with a maxDistance
    // of 1, a point 0.9 off in both x and z is inside the cube but about 1.27 away.
    if (distance > maxDistance) return false;
    unsigned short flags = 0;
    _detour->mesh->getPolyFlags(ref, &flags);
    hit = {point, distance, flags, true};
    return true;
}

int NavigationWorld::CalculatePath(const Math::Vector3& from, const Math::Vector3& to,
                                   std::span<Math::Vector3> corners) const {
    if (!_detour || corners.empty()) return 0;
    constexpr int kMaxPolys = 128;
    constexpr int kMaxCorners = 32;
    const dtNavMeshQuery& query = *_detour->query;
    // The crowd's own search box, so that an end counts as on the mesh just where a destination
    // for an agent would.
    const float* extents = _detour->crowd->getQueryHalfExtents();
    dtPolyRef start = 0, end = 0;
    float startPoint[3], endPoint[3];
    query.findNearestPoly(&from.x, extents, &_detour->filter, &start, startPoint);
    query.findNearestPoly(&to.x, extents, &_detour->filter, &end, endPoint);
    // A reference stays 0 when no open polygon lies within the search box.
    if (!start || !end) return 0;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    // A route over more than 128 polygons is cut short and then handled below like one that cannot
    // reach its goal.
    query.findPath(start, end, startPoint, endPoint, &_detour->filter, polys, &polyCount,
                   kMaxPolys);
    if (polyCount == 0) return 0;
    // A partial path ends at the reachable point nearest the goal.
    if (polys[polyCount - 1] != end)
        query.closestPointOnPoly(polys[polyCount - 1], endPoint, endPoint, nullptr);
    float straight[3 * kMaxCorners];
    int cornerCount = 0;
    // Pulls the route tight through its polygons, leaving the start, the turns and the end; the
    // first corner is the start point on the mesh. A caller with room for 4 gets the first 4
    // corners, which may stop short of the goal.
    query.findStraightPath(startPoint, endPoint, polys, polyCount, straight, nullptr, nullptr,
                           &cornerCount, std::min(kMaxCorners, static_cast<int>(corners.size())));
    for (int i = 0; i < cornerCount; ++i)
        corners[static_cast<size_t>(i)] = {straight[3 * i], straight[3 * i + 1],
                                           straight[3 * i + 2]};
    return cornerCount;
}

// ---- agents ----------------------------------------------------------------------------

void NavigationWorld::Add(NavigationAgent& agent) {
    // A second call would list the agent twice, and Animate would then steer it twice a frame.
    if (agent._world == this) return;
    agent._world = this;
    _agents.push_back(&agent);
    // Without a mesh the agent just waits in the list until Build joins it.
    if (_detour) Join(agent);
}

void NavigationWorld::Remove(NavigationAgent& agent) {
    if (agent._world != this) return;
    Leave(agent);
    // The search cannot miss, because _world equals this only while the agent is listed.
    _agents.erase(std::find(_agents.begin(), _agents.end(), &agent));
    agent._world = nullptr;
}

void NavigationWorld::Join(NavigationAgent& agent) {
    // Empty parameters are enough to claim a slot; SendParameters fills them in once the index is
    // known.
    dtCrowdAgentParams params{};
    const Math::Vector3 position = agent.GetTransform().Position();
    agent._crowdIndex = _detour->crowd->addAgent(&position.x, &params);
    if (agent._crowdIndex < 0) {
        Platform::Log::Warning("Navigation agent on \"{}\" not placed: crowd full",
                               agent.GetObject().Path());
        return;
    }
    // Forced, because the _sent fields may match while this new slot has never received the
    // values.
    SendParameters(agent, true);
    const dtCrowdAgent* placed = _detour->crowd->getAgent(agent._crowdIndex);
    const Math::Vector3 snapped{placed->npos[0], placed->npos[1], placed->npos[2]};
    agent.GetTransform().SetPosition(snapped);
    // Read back from the transform instead of copied from snapped, so that rounding inside it does
    // not look to Steer like a move made by the game.
    agent._lastPosition = agent.GetTransform().Position();
    // The new slot knows no target, so Steer has to ask for a remembered destination again.
    agent._targetRequested = false;
}

void NavigationWorld::Leave(NavigationAgent& agent) {
    if (_detour && agent._crowdIndex >= 0) _detour->crowd->removeAgent(agent._crowdIndex);
    agent._crowdIndex = -1;
}

void NavigationWorld::SendParameters(NavigationAgent& agent, bool force) {
    // An imposed velocity is followed as given: avoidance would bend a joystick's push.
    const bool avoidance = agent.obstacleAvoidance && !agent._imposed;
    // Steer calls this every frame, and an agent whose values the crowd already has stops here.
    // The avoidance value includes the imposed test, so the start and end of a push each send the
    // parameters again.
    if (!force && agent.speed == agent._sentSpeed &&
        agent.acceleration == agent._sentAcceleration && agent.radius == agent._sentRadius &&
        agent.height == agent._sentHeight && avoidance == agent._sentAvoidance)
        return;
    agent._sentSpeed = agent.speed;
    agent._sentAcceleration = agent.acceleration;
    agent._sentRadius = agent.radius;
    agent._sentHeight = agent.height;
    agent._sentAvoidance = avoidance;
    dtCrowdAgentParams params{};
    // The crowd takes no agent wider than it was made for: its neighbour search would scan
    // cells without end.
    params.radius = std::clamp(agent.radius, 0.01f, NavigationAgent::kMaxRadius);
    params.height = std::clamp(agent.height, 0.01f, NavigationAgent::kMaxHeight);
    params.maxAcceleration = std::max(0.0f, agent.acceleration);
    params.maxSpeed = std::max(0.0f, agent.speed);
    // Without avoidance an agent sees no neighbours, so nothing pushes it aside.
    params.collisionQueryRange = avoidance ? params.radius * 12.0f : 0.0f;
    // The ranges grow with the agent: a radius of 0.5 looks 15 m ahead to shorten its path and,
    // with avoidance on, 6 m around for neighbours.
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoidance) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    _detour->crowd->updateAgentParameters(agent._crowdIndex, &params);
}

bool NavigationWorld::RequestDestination(NavigationAgent& agent) {
    agent._targetRequested = false;
    if (!_detour || agent._crowdIndex < 0) return true;  // asked again when it joins
    dtPolyRef ref = 0;
    float nearest[3];
    _detour->query->findNearestPoly(&agent._destination.x, _detour->crowd->getQueryHalfExtents(),
                                    &_detour->filter, &ref, nearest);
    // No open polygon lies near the destination; both callers then drop it.
    if (ref == 0) return false;
    // The crowd walks to the nearest mesh point, while _destination keeps the point that was asked
    // for.
    _detour->crowd->requestMoveTarget(agent._crowdIndex, ref, nearest);
    agent._targetRequested = true;
    return true;
}

bool NavigationWorld::Warp(NavigationAgent& agent, const Math::Vector3& position) {
    if (!_detour || agent._crowdIndex < 0) return false;
    NavigationPoint hit;
    // Searches at least 2 m around, so that a thin agent still finds a floor somewhat above or
    // below the position.
    if (!NearestPoint(position, std::max(agent.radius, 2.0f), NavMesh::kAllAreas, hit))
        return false;
    // The agent changes place by giving up its crowd slot and joining again at the new point. The
    // search comes before this, so a failed warp leaves it where it was.
    Leave(agent);
    agent.GetTransform().SetPosition(hit.position);
    Join(agent);
    agent._velocity = Math::Vector3{0.0f};
    return agent._crowdIndex >= 0;
}

bool NavigationWorld::PathPending(const NavigationAgent& agent) const {
    if (!_detour || agent._crowdIndex < 0 || !agent._hasDestination) return false;
    const unsigned char state = _detour->crowd->getAgent(agent._crowdIndex)->targetState;
    // A destination not yet handed to the crowd counts as pending too, for instance between
    // joining and the next Steer.
    return !agent._targetRequested || state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavigationWorld::RemainingDistance(const NavigationAgent& agent) const {
    if (!agent._hasDestination) return 0.0f;
    const Math::Vector3 position = agent.GetTransform().Position();
    // While there is no path to measure, the straight line to the destination stands in for it.
    if (!_detour || agent._crowdIndex < 0 || PathPending(agent))
        return glm::length(agent._destination - position);
    const dtCrowdAgent* crowdAgent = _detour->crowd->getAgent(agent._crowdIndex);
    if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID)
        return glm::length(agent._destination - position);
    const Math::Vector3 target{crowdAgent->targetPos[0], crowdAgent->targetPos[1],
                               crowdAgent->targetPos[2]};
    Math::Vector3 previous{crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]};
    float distance = 0.0f;
    for (int i = 0; i < crowdAgent->ncorners; ++i) {
        const float* c = &crowdAgent->cornerVerts[i * 3];
        const Math::Vector3 corner{c[0], c[1], c[2]};
        distance += glm::length(corner - previous);
        previous = corner;
    }
    // The crowd knows only the next few corners. If the last of them is not the path's end, the
    // rest is taken as a straight line: corners after 3 m and 4 m more, with the target 5 m past
    // them, give 12 m. A path that bends further on is longer than that.
    const bool reachesEnd =
        crowdAgent->ncorners > 0 &&
        (crowdAgent->cornerFlags[crowdAgent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!reachesEnd) distance += glm::length(target - previous);
    return distance;
}

// ---- the frame -------------------------------------------------------------------------

void NavigationWorld::PhysicsStep(float /*step*/) {
    // A velocity imposed in physics steps lasts until a step passes without one.
    for (NavigationAgent* agent : _agents) {
        if (!agent->_imposedInStep) continue;
        // The flag is tested before it is lowered, so a velocity set since the last call always
        // gets through this one.
        if (!agent->_imposedFresh) agent->_imposed = agent->_imposedInStep = false;
        agent->_imposedFresh = false;
    }
}

// Turns the agent's flags into one request to the crowd, the first that applies: an imposed
// velocity, a destination, or standing still. It needs a placed agent and runs before the crowd's
// update.
void NavigationWorld::Steer(NavigationAgent& agent) {
    dtCrowd& crowd = *_detour->crowd;
    SendParameters(agent, false);
    const Math::Vector3 position = agent.GetTransform().Position();
    // Join and Settle store the position they wrote, so a difference means something else moved
    // the object. The tolerance of 0.0001 leaves room for rounding.
    if (glm::length(position - agent._lastPosition) > 1e-4f) {
        // Moved by the game: the agent goes where its object went, keeping its destination.
        const bool hadDestination = agent._hasDestination;
        // With no mesh point near the new position the warp fails and the agent keeps its slot, so
        // Settle puts the object back where the agent stands.
        Warp(agent, position);
        agent._hasDestination = hadDestination;
        if (agent._crowdIndex < 0) return;
    }
    if (agent._imposed) {
        crowd.requestMoveVelocity(agent._crowdIndex, &agent._imposedVelocity.x);
        // The request alone would have the crowd speed up within the agent's acceleration; writing
        // the current velocity too makes it hold at once.
        dtVcopy(crowd.getEditableAgent(agent._crowdIndex)->vel, &agent._imposedVelocity.x);
        // The velocity request replaced the crowd's path target, so a destination still set must
        // be requested again afterwards.
        agent._targetRequested = false;
        return;
    }
    if (agent._hasDestination && !agent._isStopped) {
        // A refused destination is dropped, and the agent falls through to braking in the same
        // frame.
        if (!agent._targetRequested && !RequestDestination(agent)) agent._hasDestination = false;
        if (agent._hasDestination) return;
    }
    const float still[3] = {0.0f, 0.0f, 0.0f};
    // Asking for zero velocity, instead of writing it, lets the crowd brake within the agent's
    // acceleration.
    crowd.requestMoveVelocity(agent._crowdIndex, still);
    agent._targetRequested = false;
}

// Copies the crowd's result back to the agent and its object after the update, then turns the
// object and checks for arrival.
void NavigationWorld::Settle(NavigationAgent& agent, float deltaTime) {
    const dtCrowdAgent* crowdAgent = _detour->crowd->getAgent(agent._crowdIndex);
    const Math::Vector3 position{crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]};
    agent._velocity = Math::Vector3{crowdAgent->vel[0], crowdAgent->vel[1], crowdAgent->vel[2]};
    Core::Transform& transform = agent.GetTransform();
    transform.SetPosition(position);
    agent._lastPosition = transform.Position();
    if (agent._imposed && !agent._imposedInStep) agent._imposed = false;  // one frame only

    // Height is left out so that the object stays upright on slopes, and an agent that hardly
    // moves keeps its facing, as its direction would mean little.
    const Math::Vector3 flat{agent._velocity.x, 0.0f, agent._velocity.z};
    if (agent.angularSpeed > 0.0f && glm::length(flat) > 1e-3f) {
        const Math::Quaternion facing = Math::LookRotation(flat);
        // At 120 degrees per second a frame of 1/60 s turns it by at most 2 degrees; kInstantTurn
        // skips the steps and takes the facing directly.
        transform.SetRotation(agent.angularSpeed >= NavigationAgent::kInstantTurn
                                  ? facing
                                  : Math::RotateTowards(transform.Rotation(), facing,
                                                        agent.angularSpeed * deltaTime));
    }
    // Only a path that was requested and found can be finished: before that RemainingDistance is a
    // straight line, which might reach through a wall. kArrival lets an agent with a
    // stoppingDistance of 0 arrive as well.
    if (agent._hasDestination && agent._targetRequested && !PathPending(agent) &&
        RemainingDistance(agent) <= std::max(agent.stoppingDistance, kArrival)) {
        agent._hasDestination = false;  // arrived: it brakes from here
        agent._targetRequested = false;
    }
}

void NavigationWorld::Animate(float deltaTime) {
    // With no time passing nothing is steered or settled, so an imposed velocity is not used up by
    // such a frame.
    if (!_detour || deltaTime <= 0.0f) return;
    // All agents are steered before the single update, because the crowd moves them together and
    // each must see the others' current requests.
    for (size_t i = 0; i < _agents.size(); ++i) {
        if (_agents[i]->_crowdIndex >= 0) Steer(*_agents[i]);
    }
    _detour->crowd->update(deltaTime, nullptr);
    for (size_t i = 0; i < _agents.size(); ++i) {
        // The index is tested again, since a warp during steering can cost an agent its place.
        if (_agents[i]->_crowdIndex >= 0) Settle(*_agents[i], deltaTime);
    }
}

}  // namespace Engine::Navigation
