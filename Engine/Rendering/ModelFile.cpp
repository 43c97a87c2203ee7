/*
 * Reads a glTF model, text or binary, into a single Mesh with one sub-mesh. Load fetches the bytes
 * and Read parses them with callbacks that refuse outside files and images; Gather then walks the
 * node tree and AddPrimitive appends each primitive, placed by its node's matrix, to one shared
 * set of arrays. Every accessor goes through ViewOf, which checks its range before Component or
 * Index reads raw bytes. A failure at any step returns false with a reason, which Read turns into
 * a null mesh, so a half-gathered model never gets out.
 */
#include "Engine/Rendering/ModelFile.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>  // tiny_gltf.h's writer names it even without a file system
#include <limits>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Engine/Data/Assets.h"
#include "Engine/Rendering/MeshFile.h"

// The parser only: no file system (whatever a model names outside itself stays unread) and no
// image decoder (models are coloured by vertex and material, never textured).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace Engine::Rendering {

namespace {

using Math::Matrix4;
using Math::Vector3;
using Math::Vector4;

// ---- refusing callbacks --------------------------------------------------------------------

// Every name passes for present, so that the read is tried and refused with the reason below
// rather than reported as a missing file.
bool SeemsPresent(const std::string&, void*) {
    return true;
}
std::string SamePath(const std::string& path, void*) {
    return path;
}
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    // The reason is appended, since the parser gathers its messages in the same string.
    if (err) *err += "\"" + path + "\" lies outside the file; a model keeps its buffers inside";
    return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}
bool NoImage(tinygltf::Image*, const int, std::string* err, std::string*, int, int,
             const unsigned char*, int, void*) {
    if (err) *err += "models carry no images";
    return false;
}

// ---- accessors -----------------------------------------------------------------------------

// The bytes of one accessor, checked to lie inside its buffer view and buffer.
struct View {
    const unsigned char* data = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
};

// Bytes per component of the types models may use; 0 for any other.
int ComponentBytes(const int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        // Signed integers and doubles land here; ViewOf takes the 0 as a reason to refuse the
        // accessor.
        default:
            return 0;
    }
}

// Follows accessor, buffer view and buffer in turn, checking each index before using it. `out` is
// written only once every check has passed; on failure `why` names the accessor, with `what`
// saying which attribute it served.
bool ViewOf(const tinygltf::Model& model, const int index, const char* what, View& out,
            std::string& why) {
    const std::string name = std::string(what) + " accessor " + std::to_string(index);
    if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) {
        why = name + " does not exist";
        return false;
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<size_t>(index)];
    if (accessor.sparse.isSparse) {
        why = name + " is sparse; models use plain accessors";
        return false;
    }
    if (accessor.bufferView < 0 ||
        static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size()) {
        why = name + " names no buffer view";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) {
        why = name + "'s buffer view names no buffer";
        return false;
    }
    const std::vector<unsigned char>& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
    const int componentSize = ComponentBytes(accessor.componentType);
    const int components =
        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    // A buffer view without a stride of its own counts as tightly packed, so this is then the
    // element size; an invalid layout gives -1, refused below.
    const int stride = accessor.ByteStride(view);
    if (componentSize <= 0 || components <= 0 || stride <= 0) {
        why = name + " has an unknown component type, type or stride";
        return false;
    }
    // Limits the count to 393216, three indices for each allowed triangle, before it is multiplied
    // by the stride.
    if (accessor.count > MeshFile::kMaxTriangles * 3) {
        why = name + " has " + std::to_string(accessor.count) + " elements; at most " +
              std::to_string(MeshFile::kMaxTriangles * 3);
        return false;
    }
    const size_t element = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
    // The last element needs no padding after it: four positions of 12 bytes at stride 16 use 3 *
    // 16 + 12 = 60 bytes, not 64. An empty accessor uses none, and testing for it first keeps
    // count - 1 from wrapping.
    const size_t used =
        accessor.count == 0 ? 0 : (accessor.count - 1) * static_cast<size_t>(stride) + element;
    // Compares by subtracting from the size rather than adding offset and length, whose sum could
    // wrap round and pass. The first test guarantees that the subtraction cannot go below zero;
    // the accessor's offset is checked the same way next.
    const bool viewFits =
        view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset;
    if (!viewFits || accessor.byteOffset > view.byteLength ||
        used > view.byteLength - accessor.byteOffset) {
        why = name + " reaches past the end of its buffer";
        return false;
    }
    out.data = buffer.data() + view.byteOffset + accessor.byteOffset;
    out.stride = static_cast<size_t>(stride);
    out.count = accessor.count;
    out.componentType = accessor.componentType;
    out.components = components;
    out.normalized = accessor.normalized;
    return true;
}

// Component c of element i as a float; integers count as normalised when the accessor says so.
float Component(const View& view, const size_t i, const int c) {
    // The caller keeps i below the count and c below the components; nothing is checked here.
    // Wider values are copied out with memcpy because the file may place them at any alignment.
    const unsigned char* at = view.data + i * view.stride;
    switch (view.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float value;
            std::memcpy(&value, at + c * 4, 4);
            return value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // A normalised byte maps 0..255 onto 0..1, so 51 becomes 0.2.
            return view.normalized ? at[c] / 255.0f : at[c];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value;
            std::memcpy(&value, at + c * 2, 2);
            return view.normalized ? value / 65535.0f : value;
        }
        default:
            return 0.0f;
    }
}

// Reads one index of any allowed width. The caller has already limited the type to unsigned
// integers; the default branch takes four bytes as they are, so a float accessor would give
// nonsense indices.
std::uint32_t Index(const View& view, const size_t i) {
    const unsigned char* at = view.data + i * view.stride;
    switch (view.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return at[0];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value;
            std::memcpy(&value, at, 2);
            return value;
        }
        default: {
            std::uint32_t value;
            std::memcpy(&value, at, 4);
            return value;
        }
    }
}

bool IsVec3Float(const View& view) {
    return view.components == 3 && view.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
}

// ---- the mesh ------------------------------------------------------------------------------

Matrix4 LocalMatrix(const tinygltf::Node& node) {
    // A full matrix takes precedence over separate parts. glTF and glm both store columns first,
    // so the 16 numbers are copied in order.
    if (node.matrix.size() == 16) {
        Matrix4 m(1.0f);
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
        return m;
    }
    // Builds translation * rotation * scale, so a point is scaled first and moved last. A part the
    // node leaves out counts as identity.
    Matrix4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m,
                           Vector3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4)  // glTF keeps x, y, z, w
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3)
        m = glm::scale(m, Vector3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// What all primitives add up to. Vertices, normals and colours stay the same length, index for
// index, even when a primitive brings no normals or colours; the triangles index into them as a
// whole.
struct Gathered {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> colors;
    std::vector<std::uint32_t> triangles;
    bool everyPrimitiveHasNormals = true;
};

// White when the primitive names no material or the factor is malformed, so that multiplying by it
// changes nothing.
Vector4 BaseColor(const tinygltf::Model& model, const int material) {
    if (material < 0 || static_cast<size_t>(material) >= model.materials.size()) return Vector4(1);
    const std::vector<double>& factor =
        model.materials[static_cast<size_t>(material)].pbrMetallicRoughness.baseColorFactor;
    if (factor.size() != 4) return Vector4(1);
    return Vector4(factor[0], factor[1], factor[2], factor[3]);
}

// Appends one primitive to `out`, in engine space. A failure can leave part of it already
// appended, so the caller must then drop the whole of `out`.
bool AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                  const Matrix4& world, Gathered& out, std::string& why) {
    // A mode of -1, the parser's mark for one not set, counts as triangles, which is glTF's
    // default.
    if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
        why = "a primitive of mode " + std::to_string(primitive.mode) + "; models are triangles";
        return false;
    }
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
        why = "a primitive has no POSITION";
        return false;
    }
    View positions;
    if (!ViewOf(model, position->second, "POSITION", positions, why)) return false;
    if (!IsVec3Float(positions)) {
        why = "POSITION is not three floats";
        return false;
    }
    const size_t base = out.vertices.size();
    // The subtraction cannot wrap, since every earlier primitive passed this same test. With 60000
    // vertices gathered, up to 5536 more fit.
    if (positions.count > MeshFile::kMaxVertices - base) {
        why = "more than " + std::to_string(MeshFile::kMaxVertices) + " vertices";
        return false;
    }
    View normals;
    const auto normal = primitive.attributes.find("NORMAL");
    const bool hasNormals = normal != primitive.attributes.end();
    if (hasNormals) {
        if (!ViewOf(model, normal->second, "NORMAL", normals, why)) return false;
        if (!IsVec3Float(normals) || normals.count != positions.count) {
            why = "NORMAL is not three floats for every vertex";
            return false;
        }
    }
    // One primitive without normals turns the flag off for the whole model, and Read then
    // recalculates them all.
    out.everyPrimitiveHasNormals = out.everyPrimitiveHasNormals && hasNormals;
    View colors;
    const auto color = primitive.attributes.find("COLOR_0");
    const bool hasColors = color != primitive.attributes.end();
    if (hasColors) {
        if (!ViewOf(model, color->second, "COLOR_0", colors, why)) return false;
        // Integer colours must be flagged as normalised, or Component would return 0..255 where
        // 0..1 is expected.
        const bool known =
            colors.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
            (colors.normalized && (colors.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                   colors.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
        if (!known || (colors.components != 3 && colors.components != 4) ||
            colors.count != positions.count) {
            why = "COLOR_0 is not three or four floats or normalised integers for every vertex";
            return false;
        }
    }
    const Vector4 tint = BaseColor(model, primitive.material);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: scaling X by 2
    // turns the normal direction (1, 1, 0) into (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(world));
    for (size_t i = 0; i < positions.count; ++i) {
        const Vector3 p(Component(positions, i, 0), Component(positions, i, 1),
                        Component(positions, i, 2));
        const Vector3 placed(world * Vector4(p, 1.0f));
        // Tested after placing, which catches bad numbers in the file as well as those that
        // overflow in the node's matrix; one such vertex would spoil the bounds of the whole mesh.
        if (!std::isfinite(placed.x) || !std::isfinite(placed.y) || !std::isfinite(placed.z)) {
            why = "a vertex is not a finite position";
            return false;
        }
        // glTF is right-handed, and negating X makes it left-handed: (1, 2, 3) is stored as (-1,
        // 2, 3). Normals are mirrored the same way, and the winding is corrected further down.
        out.vertices.emplace_back(-placed.x, placed.y, placed.z);
        Vector3 n(0.0f);
        if (hasNormals) {
            n = normalMatrix * Vector3(Component(normals, i, 0), Component(normals, i, 1),
                                       Component(normals, i, 2));
            const float length = glm::length(n);
            // A normal that is zero or not finite becomes zero instead of spreading NaN through
            // the division.
            n = std::isfinite(length) && length > 0.0f ? n / length : Vector3(0.0f);
        }
        out.normals.emplace_back(-n.x, n.y, n.z);
        Vector4 c(1.0f);
        if (hasColors)
            c = Vector4(Component(colors, i, 0), Component(colors, i, 1), Component(colors, i, 2),
                        colors.components == 4 ? Component(colors, i, 3) : 1.0f);
        // The material's colour is baked into the vertices, because primitives with different
        // materials end up in one sub-mesh: a vertex red of 0.5 under a factor of 0.4 gives 0.2.
        out.colors.push_back(c * tint);
    }
    std::vector<std::uint32_t> local;
    // Indices are first collected relative to this primitive. Without an index accessor the
    // vertices are taken in order, each three in a row forming a triangle.
    if (primitive.indices >= 0) {
        View indices;
        if (!ViewOf(model, primitive.indices, "index", indices, why)) return false;
        const bool integer = indices.components == 1 &&
                             (indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                              indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                              indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        if (!integer) {
            why = "indices are not unsigned integers";
            return false;
        }
        local.reserve(indices.count);
        for (size_t i = 0; i < indices.count; ++i)
            local.push_back(Index(indices, i));
    } else {
        for (size_t i = 0; i < positions.count; ++i)
            local.push_back(static_cast<std::uint32_t>(i));
    }
    if (local.size() % 3 != 0) {
        why = std::to_string(local.size()) + " indices in a primitive; three per triangle";
        return false;
    }
    // out.triangles holds indices, so it is divided by 3 to count triangles. Earlier primitives
    // passed this test too, so the subtraction cannot wrap.
    if (local.size() / 3 > MeshFile::kMaxTriangles - out.triangles.size() / 3) {
        why = "more than " + std::to_string(MeshFile::kMaxTriangles) + " triangles";
        return false;
    }
    // Mirroring X turns the winding; a node that mirrors as well turns it back.
    const bool turn = glm::determinant(glm::mat3(world)) > 0.0f;
    for (size_t t = 0; t < local.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) {
            // Checked against this primitive's own count, not the total gathered; once `base` is
            // added, an index too large could otherwise reach another primitive's vertices.
            if (local[t + k] >= positions.count) {
                why = "index " + std::to_string(local[t + k]) + " is past the " +
                      std::to_string(positions.count) + " vertices of its primitive";
                return false;
            }
        }
        // With base 10 and local indices 0, 1, 2, a turned triangle is stored as 10, 12, 11 and an
        // unturned one as 10, 11, 12.
        out.triangles.push_back(static_cast<std::uint32_t>(base + local[t]));
        out.triangles.push_back(static_cast<std::uint32_t>(base + local[turn ? t + 2 : t + 1]));
        out.triangles.push_back(static_cast<std::uint32_t>(base + local[turn ? t + 1 : t + 2]));
    }
    return true;
}

// Walks the scene's node tree without recursion; a node reached twice (a cycle, or a child of
// two parents) is refused rather than followed.
bool Gather(const tinygltf::Model& model, Gathered& out, std::string& why) {
    if (model.scenes.empty()) {
        why = "the file has no scene";
        return false;
    }
    // Falls back to the first scene when the file names no default, or one that is out of range.
    const size_t sceneIndex =
        model.defaultScene >= 0 && static_cast<size_t>(model.defaultScene) < model.scenes.size()
            ? static_cast<size_t>(model.defaultScene)
            : 0;
    std::vector<bool> seen(model.nodes.size(), false);
    // Nodes still to visit, each with its parent's world matrix. An explicit stack means a deeply
    // nested file cannot exhaust the call stack.
    std::vector<std::pair<int, Matrix4>> open;
    for (const int root : model.scenes[sceneIndex].nodes)
        open.emplace_back(root, Matrix4(1.0f));
    while (!open.empty()) {
        // Copied out before the pop, because a reference into the vector would dangle after it.
        const auto [index, parent] = open.back();
        open.pop_back();
        if (index < 0 || static_cast<size_t>(index) >= model.nodes.size()) {
            why = "node " + std::to_string(index) + " does not exist";
            return false;
        }
        if (seen[static_cast<size_t>(index)]) {
            why = "node " + std::to_string(index) + " is reached twice";
            return false;
        }
        seen[static_cast<size_t>(index)] = true;
        const tinygltf::Node& node = model.nodes[static_cast<size_t>(index)];
        // The parent's matrix goes on the left, so a child is placed in its own space first and
        // then carried along by its ancestors.
        const Matrix4 world = parent * LocalMatrix(node);
        if (node.mesh >= 0) {
            if (static_cast<size_t>(node.mesh) >= model.meshes.size()) {
                why = "node " + std::to_string(index) + " names no mesh";
                return false;
            }
            // A mesh named by several nodes is added once for each, with that node's matrix, and
            // counts towards the limits each time.
            for (const tinygltf::Primitive& primitive :
                 model.meshes[static_cast<size_t>(node.mesh)].primitives)
                if (!AddPrimitive(model, primitive, world, out, why)) return false;
        }
        // Children are pushed unchecked; a bad index is refused when it is popped.
        for (const int child : node.children)
            open.emplace_back(child, world);
    }
    // A scene of empty nodes, or of primitives with no vertices, ends here rather than as an empty
    // mesh.
    if (out.triangles.empty()) {
        why = "the scene has no triangles";
        return false;
    }
    return true;
}

// Drops trailing newlines and spaces, so that a parser message fits on the end of a one-line
// error.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

std::shared_ptr<Mesh> ModelFile::Read(const std::string& bytes, const bool binary,
                                      std::string& error) {
    // The parser takes its length as an unsigned int; without this test the cast below would cut a
    // larger size short.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        error = "the file is too large";
        return nullptr;
    }
    tinygltf::TinyGLTF parser;
    // Callbacks are installed before parsing: built without a file system, the parser relies on
    // these when a model names an outside buffer.
    parser.SetFsCallbacks({&SeemsPresent, &SamePath, &NoRead, &NoWrite, nullptr});
    parser.SetImageLoader(&NoImage, nullptr);
    tinygltf::Model model;
    std::string err;
    std::string warn;
    bool parsed = false;
    try {
        const auto length = static_cast<unsigned int>(bytes.size());
        parsed = binary ? parser.LoadBinaryFromMemory(
                              &model, &err, &warn,
                              reinterpret_cast<const unsigned char*>(bytes.data()), length, "")
                        : parser.LoadASCIIFromString(&model, &err, &warn, bytes.data(), length, "");
    } catch (const std::exception& failure) {
        // An exception from the parser ends as an ordinary error, so callers only have to test for
        // null.
        err = failure.what();
        parsed = false;
    }
    if (!parsed) {
        error = err.empty() ? "not a glTF 2.0 model" : "not a glTF 2.0 model: " + Trimmed(err);
        return nullptr;
    }
    Gathered gathered;
    if (!Gather(model, gathered, error)) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(gathered.vertices);
    mesh->colors = std::move(gathered.colors);
    // Everything goes into sub-mesh 0, so one material slot draws the whole model. The triangles
    // and vertices must be in place before normals are recalculated from them.
    mesh->SetTriangles(std::move(gathered.triangles));
    if (gathered.everyPrimitiveHasNormals)
        mesh->normals = std::move(gathered.normals);
    else
        mesh->RecalculateNormals();
    // Bounds are not kept up to date by themselves; culling and placement rely on this call coming
    // after the vertices are set.
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<const Mesh> ModelFile::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (!Data::Assets::ReadFile(path, bytes, error)) return nullptr;
    // The ending alone picks the format, and case counts: ".glb" is read as binary, anything else
    // as text.
    auto mesh = Read(bytes, path.ends_with(".glb"), error);
    if (!mesh) {
        error = path + ": " + error;
        return nullptr;
    }
    // The name is the file name without folder or ending: "models/tree.glb" gives "tree".
    mesh->name = std::filesystem::path(path).stem().string();
    return mesh;
}

}  // namespace Engine::Rendering
