/*
 * Checks how ColorableObject reads and writes a colour on one of a renderer's materials. The
 * fixture gives a renderer a red and a green shared material and hands it to the component; tests
 * then choose a property name and a material index. Writes must land on the renderer's own copy,
 * so the shared materials are checked for their old colours as well.
 */
#include "Hollowpine/Scripts/Gameplay/Base/ColorableObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Hollowpine::Scripts::Gameplay::Base {
namespace {

using Engine::Math::Color;
using Engine::Rendering::Material;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};

class ColorableObjectTest : public ::testing::Test {
protected:
    // Members are initialised before the constructor body runs, so the two materials already exist
    // here. The test keeps its own pointers to them to see whether a write leaks into the shared
    // originals.
    ColorableObjectTest() {
        red->color = kRed;
        green->color = kGreen;
        Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Lamp");
        renderer = &object.AttachComponent<Engine::Rendering::MeshRenderer>();
        renderer->SetSharedMaterials({red, green});
        colorable = &object.AttachComponent<ColorableObject>();
        colorable->SetRenderer(renderer);
    }

    Engine::Core::Runtime runtime;
    std::shared_ptr<Material> red = std::make_shared<Material>();
    std::shared_ptr<Material> green = std::make_shared<Material>();
    Engine::Rendering::MeshRenderer* renderer = nullptr;
    ColorableObject* colorable = nullptr;
};

TEST_F(ColorableObjectTest, ReadsAndWritesTheNamedPropertyOrTheMainColourOfItsMaterial) {
    // One row sets the property and index, then gives the colour read first, both slots after
    // writing blue, and the colour read last. In the second row the write goes to slot 1 while the
    // read still looks at slot 0, so blue is stored but red is read back.
    struct Case {
        const char* property;
        int index;
        Color readBefore;    // what reads before the write
        Color slot0, slot1;  // the two materials after writing blue
        Color readAfter;
    };
    const Case cases[] = {
        {"", 0, kRed, kBlue, kGreen, kBlue},
        // Reading without a property looks at the first material, writing at the indexed one.
        {"", 1, kRed, kRed, kBlue, kRed},
        {"color", 1, kGreen, kRed, kBlue, kBlue},
        {"emission", 1, kRed, kRed, kBlue, kRed},  // no such property: the main colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.property << "\" at " << c.index);
        // Puts the originals back, dropping the copies written by the previous row; otherwise the
        // second row would start with a blue slot 0.
        renderer->SetSharedMaterials({red, green});
        colorable->customColorProperty = c.property;
        colorable->customMaterialIndex = c.index;
        EXPECT_EQ(colorable->Color(), c.readBefore);
        colorable->SetColor(kBlue);
        // After a write SharedMaterial returns the renderer's copy, which is why it can be blue
        // here while `red` itself stays red.
        EXPECT_EQ(renderer->SharedMaterial(0)->color, c.slot0);
        EXPECT_EQ(renderer->SharedMaterial(1)->color, c.slot1);
        EXPECT_EQ(colorable->Color(), c.readAfter);
        // Written to the renderer's own copy: the shared materials keep their colours.
        EXPECT_EQ(red->color, kRed);
        EXPECT_EQ(green->color, kGreen);
    }
}

TEST_F(ColorableObjectTest, WithoutARendererItReadsBlackAndIgnoresWrites) {
    colorable->SetRenderer(nullptr);
    colorable->SetColor(kYellow);
    EXPECT_EQ(colorable->Color(), Engine::Math::Colors::Black);
    EXPECT_EQ(red->color, kRed);
}

TEST_F(ColorableObjectTest, AnIndexPastTheMaterialsIsReportedOnceAndChangesNothing) {
    Engine::Platform::LogCapture log;
    // Two materials make 0 and 1 the valid indices, so 2 is the first one past the end.
    colorable->customMaterialIndex = 2;
    colorable->customColorProperty = "color";
    EXPECT_EQ(colorable->Color(), Engine::Math::Colors::Black);
    colorable->SetColor(kYellow);
    colorable->SetColor(kYellow);
    EXPECT_EQ(renderer->MaterialCount(), 2u);
    // A rejected write must not even create a private copy of a material, nor grow the list.
    EXPECT_FALSE(renderer->HasInstance(0));
    // One read and two writes hit the bad index, yet the error is logged once.
    EXPECT_EQ(log.Count(Engine::Platform::LogLevel::Error, "customMaterialIndex 2"), 1u);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::Base
