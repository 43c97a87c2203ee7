/*
 * Checks that project-wide game data loads from the file named by each type's AssetPath and hands
 * out camera states by name. The two small types here declare no fields of their own, so what they
 * hold comes through BaseGameData. The fixture sets the asset root and empties the cache around
 * every test, so Instance() starts from disk.
 */
#include "Hollowpine/Scripts/Data/BaseGameData.h"

#include <gtest/gtest.h>

#include "Engine/Data/Assets.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Data/BaseGameDataOf.h"
#include "KitDataFixture.h"

namespace Hollowpine::Scripts::Data {
namespace {

using Engine::Data::Assets;

struct TestGameData : BaseGameDataOf<TestGameData> {
    static constexpr const char* AssetPath = "TestGameData.json";
    static void Declare(Engine::Data::TypeDeclaration<TestGameData>& type) {
        type.Base<BaseGameData>();
    }
};

struct MissingGameData : BaseGameDataOf<MissingGameData> {
    static constexpr const char* AssetPath = "NoSuchGameData.json";
    static void Declare(Engine::Data::TypeDeclaration<MissingGameData>& type) {
        type.Base<BaseGameData>();
    }
};

using BaseGameDataTest = KitDataFixture;

TEST_F(BaseGameDataTest, TheProjectDataIsOneAssetWhoseStatesAreFoundByExactName) {
    const auto data = TestGameData::Instance();
    ASSERT_TRUE(data);
    EXPECT_EQ(TestGameData::Instance(), data);  // loaded once
    ASSERT_EQ(data->cameraSettings.CameraStates.size(), 3u);

    // Two states are named "Fit": the first in the list wins.
    const auto fit = data->GetCameraState("Fit");
    ASSERT_TRUE(fit);
    // Index 1 is the first entry named "Fit". Its zoom of 20 also differs from the default of 10,
    // so the value was read from the file.
    EXPECT_EQ(fit, data->cameraSettings.CameraStates[1]);
    EXPECT_EQ(fit->minZoomValue, 20.0f);
    const auto follow = data->GetCameraState("Follow");
    ASSERT_TRUE(follow);
    EXPECT_TRUE(follow->enableFollowing);

    for (const char* unknown : {"fit", "Fit ", "", "Missing", "camera/Fit"})
        EXPECT_FALSE(data->GetCameraState(unknown)) << '"' << unknown << '"';
}

TEST_F(BaseGameDataTest, AMissingFileGivesNoDataAndSaysWhich) {
    // The capture has to exist before Instance() runs, or the error would be logged unseen.
    Engine::Platform::LogCapture log;
    EXPECT_FALSE(MissingGameData::Instance());
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "NoSuchGameData.json"));
}

}  // namespace
}  // namespace Hollowpine::Scripts::Data
