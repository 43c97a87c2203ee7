/*
 * Checks how ShaderFiles::Compose assembles a shader's source: platform header, then the caller's
 * defines, then the file with its includes expanded. One test runs over the shaders the game
 * ships; the others write tiny files into a temporary folder and point the asset root at it.
 * Compose reports failure through its return value and an error string, and the tests check both.
 * Since the root is shared by the whole process, the fixture restores it after each test.
 */
#include "Engine/Rendering/ShaderFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Data/Assets.h"

using Engine::Data::Assets;
using Engine::Rendering::ShaderFiles;

namespace {

TEST(ShaderFilesTest, ShippedShadersComposeWithTheHeaderFirstAndTheirIncludesInPlace) {
    Assets::SetRoot({});
    for (const char* file :
         {"mesh.vert", "mesh.frag", "quad.vert", "quad.frag", "shadow.vert", "shadow.frag"}) {
        std::string source, error;
        ASSERT_TRUE(ShaderFiles::Compose(file, "#define LIT 1\n", source, error)) << error;
        // GLSL wants #version ahead of any other code, so the header must open the text and the
        // defines can only follow it.
        EXPECT_TRUE(source.starts_with(ShaderFiles::PlatformHeader())) << file;
        EXPECT_TRUE(source.starts_with("#version ")) << file;
        // The defines come before the file's own text, so its #if lines see them.
        EXPECT_EQ(source.find("#define LIT 1\n"), std::string(ShaderFiles::PlatformHeader()).size())
            << file;
        EXPECT_EQ(source.find("#include"), std::string::npos) << file;
        // The search starts at 1 to step over the header's own directive at 0; a second one
        // further down would not compile.
        EXPECT_EQ(source.find("#version", 1), std::string::npos) << file;
    }
    std::string source, error;
    // The loop above would also pass if include lines were simply dropped, so these checks look
    // for functions that the finished text must contain.
    ASSERT_TRUE(ShaderFiles::Compose("quad.frag", "", source, error)) << error;
    EXPECT_NE(source.find("vec3 Fogged("), std::string::npos);
    ASSERT_TRUE(ShaderFiles::Compose("mesh.frag", "", source, error)) << error;
    EXPECT_NE(source.find("float Sunlit("), std::string::npos);
}

// Gives each test its own asset root with an empty shaders folder. GoogleTest runs TearDown even
// after a failed ASSERT in the test body, so the root does not stay on a deleted folder.
class BrokenShaderFilesTest : public testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / "brightyard_shader_files";
        std::filesystem::create_directories(root / "shaders");
        Assets::SetRoot(root);
    }
    void TearDown() override {
        Assets::SetRoot({});
        std::filesystem::remove_all(root);
    }
    void Write(const char* name, const char* text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Compose reads it.
        std::ofstream(root / "shaders" / name) << text;
    }
    std::filesystem::path root;
};

TEST_F(BrokenShaderFilesTest, EachFaultIsOneErrorNamingTheFile) {
    // A file that includes itself would expand without end, so Compose has to stop at some depth
    // and say so; deep.frag below is the way in.
    Write("self.glsl", "#include \"self.glsl\"\n");
    Write("open.frag", "void main() {}\n#include \"fog.glsl\n");
    // Both names are expected in the error: the file that asks and the one that isn't there.
    Write("lost.frag", "#include \"gone.glsl\"\nvoid main() {}\n");
    Write("deep.frag", "#include \"self.glsl\"\n");
    const struct {
        const char* file;
        std::vector<const char*> mentions;
    } cases[] = {
        {"missing.vert", {"shaders/missing.vert"}},
        {"open.frag", {"shaders/open.frag", "closing quote"}},
        {"lost.frag", {"shaders/lost.frag", "shaders/gone.glsl"}},
        {"deep.frag", {"shaders/deep.frag", "shaders/self.glsl", "nest"}},
    };
    for (const auto& c : cases) {
        // Fresh strings for each case, so that text from an earlier error can't satisfy a later
        // check.
        std::string source, error;
        EXPECT_FALSE(ShaderFiles::Compose(c.file, "", source, error)) << c.file;
        for (const char* mention : c.mentions)
            EXPECT_NE(error.find(mention), std::string::npos) << c.file << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST_F(BrokenShaderFilesTest, AnIncludeStandsForTheWholeFileAtItsLine) {
    Write("parts.glsl", "float Half(float x) { return x * 0.5; }\n");
    Write("main.frag", "out vec4 oColor;\n#include \"parts.glsl\"\nvoid main() {}\n");
    std::string source, error;
    ASSERT_TRUE(ShaderFiles::Compose("main.frag", "#define A 1\n", source, error)) << error;
    // Comparing the whole text also rules out stray blank lines. The included file ends in its own
    // newline, and the include line's newline is not added to it, so "void main" follows directly.
    EXPECT_EQ(source, std::string(ShaderFiles::PlatformHeader()) +
                          "#define A 1\nout vec4 oColor;\nfloat Half(float x) { return x * 0.5; "
                          "}\nvoid main() {}\n");
}

}  // namespace
