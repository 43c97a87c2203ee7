// The main of every test program. Each test runs with a home, data, config, cache and temp
// folder of its own under the system temp folder, removed after it, so no test reads or writes
// the user's files, whatever it forgets to set (analytics, preferences, a graphics driver's
// cache), and tests running side by side (ctest -j, two checkouts) never share a temp folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/Platform/DataFolder.h"

namespace {

class FreshFolders : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        std::string pattern = (_systemTemp / "brightyard-test-home-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cannot make a temporary home folder for the test\n");
            std::abort();
        }
        _home = pattern;
        ::setenv("HOME", _home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (_home / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (_home / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (_home / "cache").c_str(), 1);
        std::filesystem::create_directories(_home / "tmp");
        ::setenv("TMPDIR", (_home / "tmp").c_str(), 1);
        Engine::Platform::DataFolder::SetOverride({});
    }
    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        Engine::Platform::DataFolder::SetOverride({});
        std::error_code error;
        std::filesystem::remove_all(_home, error);
    }

private:
    const std::filesystem::path _systemTemp = std::filesystem::temp_directory_path();
    std::filesystem::path _home;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders);
    return RUN_ALL_TESTS();
}
