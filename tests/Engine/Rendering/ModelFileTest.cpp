/*
 * Builds small glTF models in memory, writes them to a temporary folder and loads them through
 * Assets, checking the resulting Mesh or the error text. QuadBuffer and QuadJson make the two
 * halves of one quad, and their sizes have to agree: 48 bytes of positions, then 12 of indices.
 * Glb packs both into a binary file, while Base64 lets the text form carry the same buffer inside
 * its JSON. The last test leaves the fixture's temporary root aside and loads the project's own
 * models.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Data/Assets.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/RenderingAssets.h"

using Engine::Data::Assets;
using Engine::Math::Vector3;
using Engine::Math::Vector4;
using namespace Engine::Rendering;

namespace {

// A quad facing +Z the glTF way (counter-clockwise seen from +Z), 2 wide and 1 high, its four
// positions then six 16-bit indices in one buffer.
std::string QuadBuffer() {
    const float positions[] = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0};
    const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    std::string bytes(sizeof positions + sizeof indices, '\0');
    std::memcpy(bytes.data(), positions, sizeof positions);
    std::memcpy(bytes.data() + sizeof positions, indices, sizeof indices);
    return bytes;
}

// The quad's document; `node` and `buffer` stand in for the parts a case breaks.
std::string QuadJson(const std::string& node = R"({"mesh": 0, "translation": [1, 0, 0]})",
                     const std::string& buffer = R"({"byteLength": 60})",
                     const int indexCount = 6) {
    // indexCount changes only the accessor's count while its buffer view stays at 12 bytes, so 600
    // claims 1200 bytes where 12 exist.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [)" +
           node + R"(],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
        "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0, 1]}}],
        "buffers": [)" +
           buffer + R"(],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48},
                        {"buffer": 0, "byteOffset": 48, "byteLength": 12}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
                       "min": [0, 0, 0], "max": [2, 1, 0]},
                      {"bufferView": 1, "componentType": 5123, "count": )" +
           std::to_string(indexCount) + R"(, "type": "SCALAR"}]})";
}

// Takes three bytes at a time as one 24-bit number and writes it as four 6-bit characters. The
// quad's 60 bytes divide by three, giving 80 characters and no padding.
std::string Base64(const std::string& raw) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < raw.size(); i += 3) {
        const size_t n = std::min<size_t>(3, raw.size() - i);
        std::uint32_t chunk = 0;
        for (size_t k = 0; k < 3; ++k)
            chunk = chunk << 8 | (k < n ? static_cast<unsigned char>(raw[i + k]) : 0u);
        // With n bytes left, n + 1 characters carry data and the rest are '='. A single last byte
        // gives two characters and two '='.
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Copies the word in the machine's own byte order, which matches the container's only on a
// little-endian machine.
void PutWord(std::string& out, const std::uint32_t word) {
    out.append(reinterpret_cast<const char*>(&word), 4);
}

// The binary container: header, JSON chunk, binary chunk (none when empty), each padded to four
// bytes.
std::string Glb(std::string json, std::string bin) {
    // The outer % 4 makes the padding 0 rather than 4 for a size already aligned; 61 bytes would
    // get 3. Spaces keep the JSON valid, and padding comes first because the lengths written below
    // count it.
    json.append((4 - json.size() % 4) % 4, ' ');
    bin.append((4 - bin.size() % 4) % 4, '\0');
    std::string out;
    PutWord(out, 0x46546C67);
    PutWord(out, 2);
    PutWord(out,
            static_cast<std::uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8) + bin.size()));
    PutWord(out, static_cast<std::uint32_t>(json.size()));
    PutWord(out, 0x4E4F534A);
    out += json;
    if (bin.empty()) return out;
    PutWord(out, static_cast<std::uint32_t>(bin.size()));
    PutWord(out, 0x004E4942);
    out += bin;
    return out;
}

class ModelFileTest : public testing::Test {
protected:
    // Roots Assets in a folder named after the running test, so tests run side by side don't
    // overwrite each other's files. Clearing drops assets that earlier tests in the same process
    // loaded under the same paths.
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("brightyard_model_file_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root / "meshes");
        Assets::SetRoot(root);
        Assets::Clear();
        RenderingAssets::RegisterLoaders();
    }
    void TearDown() override {
        Assets::Clear();
        Assets::SetRoot({});
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    std::filesystem::path root;
};

TEST_F(ModelFileTest, AModelLoadsPlacedMirroredIntoTheEngineFrameAndColouredByItsMaterial) {
    Write("meshes/quad.glb", Glb(QuadJson(), QuadBuffer()));
    std::string error;
    const auto quad = Assets::Load<Mesh>("meshes/quad.glb", error);
    ASSERT_TRUE(quad) << error;
    EXPECT_EQ(quad->name, "quad");
    ASSERT_EQ(quad->vertices.size(), 4u);
    EXPECT_EQ(quad->SubMeshCount(), 1u);
    // The node moves it 1 along glTF's +X; mirrored, it spans x -3 to -1.
    EXPECT_EQ(quad->GetBounds().Min(), Vector3(-3, 0, 0));
    // x 0 to 2 becomes 1 to 3 after the move and -3 to -1 after the mirroring. The node's
    // transform therefore comes before the flip; the other way round would give -1 to 1.
    EXPECT_EQ(quad->GetBounds().Max(), Vector3(-1, 1, 0));
    ASSERT_EQ(quad->colors.size(), 4u);
    for (const Vector4& color : quad->colors)
        EXPECT_EQ(color, Vector4(1, 0.5f, 0, 1));
    // Still facing +Z: clockwise seen from there in the engine's frame, as its normals say.
    EXPECT_EQ(quad->Triangles(), (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
    // Mirroring one axis alone would turn the quad's front around, so the last two indices of each
    // triangle are swapped. QuadJson supplies no normals; the loader works them out, and triangle
    // 0, 2, 1 through (-1, 0), (-3, 1), (-3, 0) gives +Z.
    for (const Vector3& normal : quad->normals)
        EXPECT_NEAR(normal.z, 1.0f, 1e-6f);
    EXPECT_EQ(Assets::Load<Mesh>("meshes/quad.glb"), quad);  // loaded once, shared
}

TEST_F(ModelFileTest, TheGltfFormWithItsBufferEmbeddedLoadsTheSame) {
    // Without the node's translation the quad spans 0 to 2 in glTF and -2 to 0 once mirrored. The
    // buffer's bytes come from the data URI, so no second file is written.
    Write("meshes/quad.gltf",
          QuadJson(R"({"mesh": 0})",
                   R"({"byteLength": 60, "uri": "data:application/octet-stream;base64,)" +
                       Base64(QuadBuffer()) + R"("})"));
    std::string error;
    const auto quad = Assets::Load<Mesh>("meshes/quad.gltf", error);
    ASSERT_TRUE(quad) << error;
    EXPECT_EQ(quad->GetBounds().Min(), Vector3(-2, 0, 0));
    EXPECT_EQ(quad->GetBounds().Max(), Vector3(0, 1, 0));
}

TEST_F(ModelFileTest, ABrokenModelFailsWithItsFileAndTheReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const std::string good = Glb(QuadJson(), QuadBuffer());
    const Case cases[] = {
        {"not a model at all", "hello", "not a glTF 2.0 model"},
        {"cut short", good.substr(0, good.size() / 2), "not a glTF 2.0 model"},
        {"an index past the vertices",
         Glb(QuadJson(),
             [] {
                 std::string b = QuadBuffer();
                 // Bytes 48 and 49 hold the first index; byte 50 is the low byte of the second on
                 // a little-endian machine, and its high byte stays 0.
                 b[48 + 2] = 9;  // the second index becomes 9
                 return b;
             }()),
         "index 9 is past the 4 vertices"},
        {"indices reaching past their buffer",
         Glb(QuadJson(R"({"mesh": 0})", R"({"byteLength": 60})", 600), QuadBuffer()),
         "index accessor 1 reaches past the end of its buffer"},
        {"a buffer in another file",
         Glb(QuadJson(R"({"mesh": 0})", R"({"byteLength": 60, "uri": "../outside.bin"})"), ""),
         "outside the file"},
        {"a node that is its own child",
         Glb(QuadJson(R"({"mesh": 0, "children": [0]})"), QuadBuffer()), "node 0 is reached twice"},
        {"a node naming no mesh", Glb(QuadJson(R"({"mesh": 3})"), QuadBuffer()), "names no mesh"},
    };
    // Puts a real file where ../outside.bin points from the meshes folder, so the case can't pass
    // merely because the file is absent.
    std::ofstream(root / "outside.bin", std::ios::binary) << QuadBuffer();
    for (const Case& c : cases) {
        Write("meshes/broken.glb", c.bytes);
        // The cases share one path, so whatever Assets holds for it is dropped before the next
        // file is read.
        Assets::Clear();
        std::string error;
        EXPECT_FALSE(Assets::Load<Mesh>("meshes/broken.glb", error)) << c.what;
        // rfind with position 0 matches only at the very start, so this is a prefix check.
        EXPECT_EQ(error.rfind("meshes/broken.glb: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(Assets::Load<Mesh>("meshes/missing.glb", error));
    EXPECT_NE(error.find("meshes/missing.glb"), std::string::npos) << error;
}

// The models the yard draws, as tools/make_models.py wrote them: each loads, coloured, and
// stands on or about the ground at the size its machine's footprint allows.
TEST(ShippedModelsTest, EveryYardModelLoadsWithinItsFootprint) {
    // Sets the root, cache and loaders itself, since this test doesn't use the fixture and may
    // follow tests that changed them.
    Assets::SetRoot({});
    Assets::Clear();
    RenderingAssets::RegisterLoaders();
    // min and max bound the space a model may fill, not its exact size, and apply to the mesh as
    // loaded, after mirroring.
    struct Case {
        const char* path;
        Vector3 min;
        Vector3 max;
    };
    const Case cases[] = {
        {"meshes/battery_producer.glb", {-2.4f, 0, -1.3f}, {1.3f, 2.7f, 1.2f}},
        {"meshes/water_producer.glb", {-1.3f, 0, -2.1f}, {1.6f, 2.9f, 1.2f}},
        {"meshes/paint_producer.glb", {-2.0f, 0, -1.1f}, {2.0f, 1.7f, 1.1f}},
        {"meshes/paint_mixer.glb", {-0.6f, -0.3f, -0.6f}, {0.6f, 1.4f, 0.6f}},
        // Turned to show its side, the bike reaches a little past its footprint along X.
        {"meshes/bicycle_station.glb", {-0.65f, 0, -1.1f}, {0.75f, 1.3f, 1.1f}},
        // Turned about its hub by the scene, so centred on it, the axle along X.
        {"meshes/bicycle_wheel.glb", {-0.1f, -0.4f, -0.4f}, {0.1f, 0.4f, 0.4f}},
        {"meshes/ride_car.glb", {-1.25f, 0, -0.65f}, {1.25f, 1.5f, 0.65f}},
        {"meshes/gate_post.glb", {-0.3f, -0.76f, -0.3f}, {0.3f, 1.2f, 0.3f}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto mesh = Assets::Load<Mesh>(c.path, error);
        ASSERT_TRUE(mesh) << error;
        EXPECT_GT(mesh->Triangles().size(), 30u) << c.path;
        EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << c.path;
        const Bounds& bounds = mesh->GetBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(bounds.Min()[axis], c.min[axis]) << c.path << " axis " << axis;
            EXPECT_LE(bounds.Max()[axis], c.max[axis]) << c.path << " axis " << axis;
        }
    }
    Assets::Clear();
}

}  // namespace
