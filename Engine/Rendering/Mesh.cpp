#include "Engine/Rendering/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace Engine::Rendering {

using Math::Vector2;
using Math::Vector3;
using Math::Vector4;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Front faces wind clockwise seen from the front, so cross(b - a, c - a) points out of the
// face. Generators name the side a triangle should face and this keeps the winding honest.
void AddTriangleFacing(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                       const Vector3& outward) {
    const Vector3& va = mesh.vertices[a];
    const Vector3 faceNormal = glm::cross(mesh.vertices[b] - va, mesh.vertices[c] - va);
    // Swapping two corners reverses the winding. A triangle without area gives a dot product of 0
    // and keeps the order it came in.
    if (glm::dot(faceNormal, outward) < 0.0f) std::swap(b, c);
    auto& triangles = mesh.subMeshes[0];
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

// The unit sphere's point `theta` from +y and `phi` round from +x.
Vector3 OnUnitSphere(const float theta, const float phi) {
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// Where `d` has no length (a sphere's centre) its direction is taken to be up.
Vector3 DirectionOrUp(const Vector3& d) {
    const float length = glm::length(d);
    return length > 0.0f ? d / length : Math::Up;
}

// Pushes to all three arrays together, so the returned index is valid in each of them and the
// counts match, as RecalculateTangents requires.
std::uint32_t AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal,
                        const Vector2& uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(uv);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A grid of (columns + 1) x (rows + 1) vertices from `point(u, v)`, u and v in 0..1, with
// two triangles per cell facing `outward(position)`.
template <class PointFn, class NormalFn>
void AddGrid(Mesh& mesh, int columns, int rows, PointFn point, NormalFn normal) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vector2 uv{static_cast<float>(column) / static_cast<float>(columns),
                             static_cast<float>(row) / static_cast<float>(rows)};
            const Vector3 position = point(uv.x, uv.y);
            AddVertex(mesh, position, normal(uv.x, uv.y, position), uv);
        }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t i00 = first + static_cast<std::uint32_t>(row) * stride +
                                      static_cast<std::uint32_t>(column);
            const std::uint32_t i10 = i00 + 1, i01 = i00 + stride, i11 = i01 + 1;
            // A quad at a pole collapses to one triangle (the other has no area and would only
            // cost the renderer its vertices); it still needs a facing: use the normals.
            const Vector3 outward = mesh.normals[i00] + mesh.normals[i11] + mesh.normals[i10];
            const auto apart = [&](const std::uint32_t a, const std::uint32_t b) {
                const Vector3 d = mesh.vertices[a] - mesh.vertices[b];
                return glm::dot(d, d) > 1e-12f;
            };
            if (apart(i00, i01) && apart(i01, i11)) AddTriangleFacing(mesh, i00, i01, i11, outward);
            if (apart(i00, i10) && apart(i10, i11)) AddTriangleFacing(mesh, i00, i11, i10, outward);
        }
    }
}

// A flat disc cap at height y facing `normalY` (+1 or -1).
void AddCap(Mesh& mesh, int segments, float radius, float y, float normalY) {
    const Vector3 normal{0.0f, normalY, 0.0f};
    const std::uint32_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    // The ring has one vertex more than it has segments, the last repeating the first, so a + 1
    // below is valid for the closing triangle without wrapping round. The texture coordinates
    // trace the largest circle that fits the texture.
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(angle), s = std::sin(angle);
        AddVertex(mesh, {c * radius, y, s * radius}, normal, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        AddTriangleFacing(mesh, centre, a, a + 1, normal);
    }
}

// Runs once all vertices and triangles are in: both steps read the finished arrays, and anything
// added later would have neither a tangent nor a place in the bounds.
void Finish(Mesh& mesh, const char* name) {
    mesh.name = name;
    mesh.RecalculateTangents();
    mesh.RecalculateBounds();
}

}  // namespace

// Indices are joined unchanged, since every sub-mesh refers to the same vertices; the division
// into sub-meshes is lost.
std::vector<std::uint32_t> Mesh::Triangles() const {
    std::vector<std::uint32_t> all;
    for (const auto& subMesh : subMeshes)
        all.insert(all.end(), subMesh.begin(), subMesh.end());
    return all;
}

// Replaces one sub-mesh's list and fills any gap with empty ones: setting sub-mesh 3 on a new mesh
// leaves 1 and 2 empty. Normals and tangents are not updated, so recalculate them afterwards if
// the surface changed.
void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, const size_t subMesh) {
    if (subMeshes.size() <= subMesh) subMeshes.resize(subMesh + 1);
    subMeshes[subMesh] = std::move(triangles);
    MarkChanged();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    // One empty sub-mesh remains, as in a new mesh, so index 0 stays valid. The name is kept.
    subMeshes.assign(1, {});
    blendShapes.clear();
    _bounds = {};
    MarkChanged();
}

// Sums the face normals around each vertex and normalises the result. Triangles that share a
// vertex are smoothed together there, while duplicated vertices keep a hard edge.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{0.0f});
    for (const auto& subMesh : subMeshes) {
        // Leftover indices that make no whole triangle are skipped: with 7 indices, i takes 0 and
        // 3.
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            const std::uint32_t a = subMesh[i], b = subMesh[i + 1], c = subMesh[i + 2];
            // Unnormalised: larger triangles weigh more.
            const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vector3& normal : normals) {
        const float length = glm::length(normal);
        // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise
        // and gets up instead of a division by zero.
        normal = length > 1e-12f ? normal / length : Math::Up;
    }
    MarkChanged();
}

// Finds for each vertex the direction in which u grows along the surface, at right angles to the
// normal, with the side of the bitangent as a sign in w.
void Mesh::RecalculateTangents() {
    const size_t count = vertices.size();
    tangents.assign(count, Vector4{1.0f, 0.0f, 0.0f, 1.0f});
    // Without one texture coordinate and one normal per vertex, every tangent stays at the +X
    // default set above.
    if (uv.size() != count || normals.size() != count) return;
    std::vector<Vector3> tan(count, Vector3{0.0f}), bitan(count, Vector3{0.0f});
    for (const auto& subMesh : subMeshes) {
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            const std::uint32_t a = subMesh[i], b = subMesh[i + 1], c = subMesh[i + 2];
            const Vector3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
            const Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
            const float det = d1.x * d2.y - d2.x * d1.y;
            // The determinant is twice the signed area of the triangle in texture space. Near zero
            // the coordinates lie on a line or a point and give no direction, and dividing by it
            // would flood the sums with huge values.
            if (std::abs(det) < 1e-12f) continue;
            const float r = 1.0f / det;
            // For Quad's first triangle e1 = (0, 1, 0), e2 = (1, 1, 0), d1 = (0, 1) and d2 = (1,
            // 1), so det = -1, t = (1, 0, 0) and bt = (0, 1, 0): the directions of growing u and
            // v.
            const Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (const std::uint32_t v : {a, b, c}) {
                tan[v] += t;
                bitan[v] += bt;
            }
        }
    }
    for (size_t v = 0; v < count; ++v) {
        const Vector3& n = normals[v];
        Vector3 t = tan[v] - n * glm::dot(n, tan[v]);  // Gram-Schmidt against the normal
        const float length = glm::length(t);
        if (length < 1e-12f) {
            // No usable texture gradient: any axis perpendicular to the normal will do.
            t = std::abs(n.x) < 0.9f ? glm::cross(n, Math::Right) : glm::cross(n, Math::Up);
            t = glm::normalize(t);
        } else {
            t /= length;
        }
        // The bitangent can be rebuilt as cross(n, t) * w. On Quad, n = (0, 0, -1) and t = (1, 0,
        // 0) give (0, -1, 0), against the bitangent (0, 1, 0), so w is -1; mirrored textures flip
        // the sign.
        const float w = glm::dot(glm::cross(n, t), bitan[v]) < 0.0f ? -1.0f : 1.0f;
        tangents[v] = Vector4{t, w};
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a real vertex and not from zero keeps the origin out of the box. With x from 1
    // to 5 the centre is 3 and the extent 2, half the size.
    Vector3 low = vertices[0], high = vertices[0];
    for (const Vector3& v : vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    _bounds.center = (low + high) * 0.5f;
    _bounds.extents = (high - low) * 0.5f;
}

// Each face has its own four vertices, 24 in all, so normals are not shared across edges and the
// whole texture covers every face.
Mesh Mesh::Box() {
    Mesh mesh;
    // Each face: its normal and the direction that is up when looking at it.
    const Vector3 faces[6][2] = {
        {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
    };
    for (const auto& face : faces) {
        const Vector3 n = face[0], up = face[1];
        // For the -Z face, up (0, 1, 0) crossed with (0, 0, 1) gives right = (1, 0, 0), so its
        // first corner is (-0.5, -0.5, -0.5).
        const Vector3 right = glm::cross(up, -n);  // left-handed: right = up x viewing direction
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        AddVertex(mesh, (n - right - up) * 0.5f, n, {0, 0});
        AddVertex(mesh, (n - right + up) * 0.5f, n, {0, 1});
        AddVertex(mesh, (n + right + up) * 0.5f, n, {1, 1});
        AddVertex(mesh, (n + right - up) * 0.5f, n, {1, 0});
        AddTriangleFacing(mesh, first, first + 1, first + 2, n);
        AddTriangleFacing(mesh, first, first + 2, first + 3, n);
    }
    Finish(mesh, "Box");
    return mesh;
}

Mesh Mesh::Sphere(const int segments, const int rings) {
    Mesh mesh;
    // The lower limits keep the shape solid and the divisions in AddGrid away from zero.
    const int columns = std::max(segments, 3), rows = std::max(rings, 2);
    auto point = [](const float u, const float v) {
        // v runs from the bottom pole (theta = pi) to the top one, so the texture stands upright;
        // the factor 0.5 makes the diameter 1.
        return OnUnitSphere(kPi * (1.0f - v), 2.0f * kPi * u) * 0.5f;
    };
    auto normal = [](float, float, const Vector3& p) { return DirectionOrUp(p); };
    AddGrid(mesh, columns, rows, point, normal);
    Finish(mesh, "Sphere");
    return mesh;
}

Mesh Mesh::Dome(const int segments, const int rings) {
    Mesh mesh;
    const int columns = std::max(segments, 3), rows = std::max(rings, 1);
    auto point = [](const float u, const float v) {
        return OnUnitSphere(kPi * 0.5f * (1.0f - v), 2.0f * kPi * u) * 0.5f;
    };
    auto normal = [](float, float, const Vector3& p) { return DirectionOrUp(p); };
    AddGrid(mesh, columns, rows, point, normal);
    Finish(mesh, "Dome");
    return mesh;
}

Mesh Mesh::Cylinder(const int segments) {
    Mesh mesh;
    const int columns = std::max(segments, 3);
    auto point = [](const float u, const float v) {
        const float phi = 2.0f * kPi * u;
        return Vector3{std::cos(phi) * 0.5f, v * 2.0f - 1.0f, std::sin(phi) * 0.5f};
    };
    // The height is dropped so that the side's normals are level. The caps add vertices of their
    // own with vertical normals, which keeps the rims sharp.
    auto normal = [](float, float, const Vector3& p) {
        return glm::normalize(Vector3{p.x, 0.0f, p.z});
    };
    AddGrid(mesh, columns, 1, point, normal);
    AddCap(mesh, columns, 0.5f, 1.0f, 1.0f);
    AddCap(mesh, columns, 0.5f, -1.0f, -1.0f);
    Finish(mesh, "Cylinder");
    return mesh;
}

Mesh Mesh::Capsule(const int segments, const int rings) {
    Mesh mesh;
    const int columns = std::max(segments, 3);
    // Rings are counted over both hemispheres and an odd one is dropped: 8 or 9 give 4 per half,
    // and fewer than 4 still give 2.
    const int half = std::max(rings / 2, 2);
    // Rows 0..half are the bottom hemisphere, half+1..2*half+1 the top one; the step between
    // rows half and half+1 is the straight side.
    const int rows = 2 * half + 1;
    auto centreOf = [half, rows](const float v) {
        // v arrives as row / rows in float, and multiplying back may land just under the whole
        // number, so it is rounded, not truncated.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        return row <= half ? -0.5f : 0.5f;
    };
    auto thetaOf = [half, rows](const float v) {
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        // The equator occurs twice, once for each end of the side. With half = 4, rows 4 and 5
        // both get k = 4 and theta = pi / 2, but centres at -0.5 and 0.5.
        const int k = row <= half ? row : row - 1;  // 0..2*half over the two hemispheres
        return kPi * (1.0f - static_cast<float>(k) / static_cast<float>(2 * half));
    };
    auto point = [&](const float u, const float v) {
        return OnUnitSphere(thetaOf(v), 2.0f * kPi * u) * 0.5f + Vector3{0.0f, centreOf(v), 0.0f};
    };
    auto normal = [&](float, const float v, const Vector3& p) {
        // Measured from the hemisphere's own centre, not the origin, the normals at both equator
        // rows are level and the straight side joins the caps smoothly.
        return DirectionOrUp(p - Vector3{0.0f, centreOf(v), 0.0f});
    };
    AddGrid(mesh, columns, rows, point, normal);
    Finish(mesh, "Capsule");
    return mesh;
}

// The cell count changes only the subdivision: the plane stays 10 x 10, so the default 10 gives
// cells of 1 x 1.
Mesh Mesh::Plane(const int cells) {
    Mesh mesh;
    const int n = std::max(cells, 1);
    auto point = [](const float u, const float v) {
        return Vector3{(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f};
    };
    auto normal = [](float, float, const Vector3&) { return Math::Up; };
    AddGrid(mesh, n, n, point, normal);
    Finish(mesh, "Plane");
    return mesh;
}

Mesh Mesh::Quad() {
    Mesh mesh;
    const Vector3 n{0.0f, 0.0f, -1.0f};
    AddVertex(mesh, {-0.5f, -0.5f, 0.0f}, n, {0, 0});
    AddVertex(mesh, {-0.5f, 0.5f, 0.0f}, n, {0, 1});
    AddVertex(mesh, {0.5f, 0.5f, 0.0f}, n, {1, 1});
    AddVertex(mesh, {0.5f, -0.5f, 0.0f}, n, {1, 0});
    AddTriangleFacing(mesh, 0, 1, 2, n);
    AddTriangleFacing(mesh, 0, 2, 3, n);
    Finish(mesh, "Quad");
    return mesh;
}

Mesh Mesh::FillBox() {
    constexpr float kEmptyTop = -0.49f;  // a sliver, so an empty tank still shows its floor
    Mesh mesh = Box();
    mesh.name = "FillBox";
    BlendShape fill{"Fill", std::vector<Math::Vector3>(mesh.vertices.size(), Math::Vector3(0.0f)),
                    std::vector<Math::Vector3>(mesh.vertices.size(), Math::Vector3(0.0f))};
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (mesh.vertices[i].y <= 0.0f) continue;
        // The delta is 0.5 - (-0.49) = 0.99: at weight 100 the top reaches 0.5, at weight 50 it
        // stands at 0.005. Floor vertices keep a zero delta, and the normals need none because the
        // faces only stretch upright.
        fill.deltaVertices[i].y = 0.5f - kEmptyTop;
        mesh.vertices[i].y = kEmptyTop;
    }
    mesh.blendShapes.push_back(std::move(fill));
    // Box() measured the full cube, so the bounds are taken again for the pressed shape.
    mesh.RecalculateBounds();
    return mesh;
}

bool Mesh::Primitive(const std::string& primitiveName, Mesh& out) {
    // The version only grows, so a renderer holding `out` sees the new shape.
    const std::uint64_t version = out._version;
    if (primitiveName == "Box" || primitiveName == "Cube") {
        out = Box();
    } else if (primitiveName == "Sphere") {
        out = Sphere();
        out.shadowShape = std::make_shared<const Mesh>(Sphere(6, 4));
    } else if (primitiveName == "LowSphere") {
        out = Sphere(8, 4);
    } else if (primitiveName == "Dome") {
        out = Dome();
    } else if (primitiveName == "Cylinder") {
        out = Cylinder();
        out.shadowShape = std::make_shared<const Mesh>(Cylinder(6));
    } else if (primitiveName == "LowCylinder") {
        out = Cylinder(8);
        out.shadowShape = std::make_shared<const Mesh>(Cylinder(6));
    } else if (primitiveName == "Capsule") {
        out = Capsule();
        out.shadowShape = std::make_shared<const Mesh>(Capsule(6, 4));
    } else if (primitiveName == "Plane") {
        out = Plane();
    } else if (primitiveName == "Quad") {
        out = Quad();
    } else if (primitiveName == "FillBox") {
        out = FillBox();
    } else {
        return false;
    }
    out._version = version + 1;
    return true;
}

}  // namespace Engine::Rendering
