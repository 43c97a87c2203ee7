#include "Engine/Platform/PlatformInfo.h"

#include <gtest/gtest.h>

namespace Engine::Platform {
namespace {

TEST(PlatformInfoTest, DesktopLinuxIsNotMobile) {
    EXPECT_FALSE(PlatformInfo::IsMobilePlatform());
    EXPECT_EQ("Linux", PlatformInfo::TargetName());
}

}  // namespace
}  // namespace Engine::Platform
