// A record against a bare manager: the level it names, the stations it built, the starting
// stack it kept. The shipped yard's cases (stacks, leaves, cars, pictures) are in
// tests/app/SavedProgressTest.cpp.
#include "Brightyard/Manager/ProgressFit.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/TempFolder.h"

namespace Brightyard::Manager {
namespace {

using Definitions::ItemType;
using Models::SaveData;

// Each test gets its own fixture, so its own data folder, runtime and manager. The manager has one
// level and no bicycle stations, and the limits that the cases probe come from that.
class ProgressFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Platform::DataFolder::SetOverride(_folder.Path());
        manager =
            &_runtime.ActiveScene().CreateObject("GameManager").AttachComponent<GameManager>();
        // With a single entry in levels, a record may name level 0 or 1, while 2 is already past
        // the end.
        Models::LevelInfo leaves;
        leaves.isCleaningLeavesEnabled = true;
        manager->levels = {leaves};
        manager->startingStackArea = &_runtime.ActiveScene()
                                          .CreateObject("StartingStack")
                                          .AttachComponent<Gameplay::Areas::StackArea>();
    }
    void TearDown() override { Engine::Platform::DataFolder::SetOverride({}); }

    // Members are destroyed in reverse order, so the runtime, with the scene that holds the
    // manager, goes before the folder is removed.
    Engine::Platform::TempFolder _folder;
    Engine::Core::Runtime _runtime;
    GameManager* manager = nullptr;
};

TEST_F(ProgressFitTest, TheFirstFieldThatDoesNotFitIsNamed) {
    struct Case {
        const char* name;
        SaveData data;
        const char* field;  // empty: it fits
    };
    // Starts from a default record, so a case differs from a new one just in what its lambda sets.
    const auto with = [](auto change) {
        SaveData data;
        change(data);
        return data;
    };
    const Case cases[] = {
        {"a new record", SaveData{}, ""},
        {"a record of no level", with([](SaveData& d) { d.level = 0; }), ""},
        {"a record of this level", with([](SaveData& d) { d.level = 1; }), ""},
        {"a record of another level", with([](SaveData& d) { d.level = 2; }), "level"},
        {"stations in a yard of none", with([](SaveData& d) { d.bicycleSupportCount = 1; }),
         "bicycleSupportCount"},
        {"the starting stack as handed out",
         with([](SaveData& d) { d.startingStackArea.emplace(5, ItemType::Battery); }), ""},
        {"more on the starting stack than handed out",
         with([](SaveData& d) { d.startingStackArea.emplace(6, ItemType::Water); }),
         "startingStackArea"},
        {"the level first, whatever else", with([](SaveData& d) {
             // Both values are misfits by themselves, as the cases above show with level 2 and one
             // station, so this pins which is reported first.
             d.level = 3;
             d.bicycleSupportCount = 9;
         }),
         "level"},
    };
    for (const Case& c : cases) {
        const auto misfit = ProgressFit::Check(c.data, *manager);
        if (std::string(c.field).empty()) {
            // The streamed text is evaluated just when the expectation fails, that is when misfit
            // holds a value, so the dereference is sound.
            EXPECT_FALSE(misfit) << c.name << ": " << misfit->field << " " << misfit->why;
            continue;
        }
        // Fatal, because the next lines dereference misfit.
        ASSERT_TRUE(misfit) << c.name;
        EXPECT_EQ(misfit->field, c.field) << c.name;
        EXPECT_FALSE(misfit->why.empty()) << c.name;
    }
}

}  // namespace
}  // namespace Brightyard::Manager
