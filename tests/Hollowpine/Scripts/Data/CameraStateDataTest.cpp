/*
 * Loads camera states from fixture files to pin two rules of the format: a field left out keeps
 * its default, and a field the type does not know rejects the whole file. Failure comes back as an
 * empty pointer plus text in the error string, not as an exception.
 */
#include "Hollowpine/Scripts/Data/CameraStateData.h"

#include <gtest/gtest.h>

#include "Engine/Data/Assets.h"
#include "KitDataFixture.h"

namespace Hollowpine::Scripts::Data {
namespace {

using Engine::Data::Assets;
using Engine::Math::Vector3;

using CameraStateDataTest = KitDataFixture;

TEST_F(CameraStateDataTest, AnEmptyFileHoldsTheDefaultsAndTheFileName) {
    std::string error;
    const auto state = Assets::Load<CameraStateData>("camera/Defaults.json", error);
    ASSERT_TRUE(state) << error;
    // The name is the file name without folder or extension: "camera/Defaults.json" becomes
    // "Defaults".
    EXPECT_EQ(state->AssetName(), "Defaults");
    // The flags are joined with OR, so a single one that defaults to true fails the check.
    EXPECT_FALSE(state->isRootLocal || state->enableFit || state->enableFollowing ||
                 state->enableFollowingRotation || state->enableLookAtTarget ||
                 state->enableRootPosition || state->goToTargetPosition ||
                 state->enableRootRotation || state->copyTargetRotation ||
                 state->enableCameraPosition || state->enableCameraRotation);
    EXPECT_EQ(state->minZoomValue, 10.0f);
    EXPECT_EQ(state->maxZoomValue, 40.0f);
    EXPECT_EQ(state->maxZoomDistance, 50.0f);
    EXPECT_EQ(state->zoomSpeed, 2.0f);
    EXPECT_EQ(state->smoothTime, 0.0f);
    EXPECT_EQ(state->animationDuration, 0.0f);
    EXPECT_EQ(state->rootPosition, Vector3(0.0f));
    EXPECT_EQ(state->rootRotation, Vector3(0.0f));
    EXPECT_EQ(state->cameraPosition, Vector3(0.0f));
    EXPECT_EQ(state->cameraRotation, Vector3(0.0f));

    EXPECT_EQ(CameraStateData{}.AssetName(), "");  // made in code
}

TEST_F(CameraStateDataTest, AMisspelledFieldFailsNamingTheFileAndTheField) {
    std::string error;
    EXPECT_FALSE(Assets::Load<CameraStateData>("camera/Typo.json", error));
    // The message must carry the path as it was passed in and the key as it was misspelled, so
    // that the faulty line can be found.
    EXPECT_NE(error.find("camera/Typo.json"), std::string::npos) << error;
    EXPECT_NE(error.find("enableFolowing"), std::string::npos) << error;
}

}  // namespace
}  // namespace Hollowpine::Scripts::Data
