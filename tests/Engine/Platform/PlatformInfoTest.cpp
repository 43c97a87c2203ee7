/*
 * Checks that the mobile answer can be switched by a run while the target name stays that of the
 * real system.
 */
#include "Engine/Platform/PlatformInfo.h"

#include <gtest/gtest.h>

namespace Engine::Platform {
namespace {

TEST(PlatformInfoTest, DesktopLinuxIsNotMobile) {
    EXPECT_FALSE(PlatformInfo::IsMobilePlatform());
    EXPECT_EQ("Linux", PlatformInfo::TargetName());
}

TEST(PlatformInfoTest, ARunMayAskToBeTakenForMobile) {
    PlatformInfo::SetReportsMobile(true);
    EXPECT_TRUE(PlatformInfo::IsMobilePlatform());
    EXPECT_EQ("Linux", PlatformInfo::TargetName());  // what it runs on stays the same
    // The switch is static and would otherwise carry over into later tests.
    PlatformInfo::SetReportsMobile(false);
    EXPECT_FALSE(PlatformInfo::IsMobilePlatform());
}

}  // namespace
}  // namespace Engine::Platform
