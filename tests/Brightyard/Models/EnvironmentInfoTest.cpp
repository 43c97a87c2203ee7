/*
 * Loads a small scene text whose GameManager has two environment entries, and checks that the
 * second cannot do without its environmentObject. A complete text is loaded first to show that the
 * surrounding template is valid, so the later failures come from the entry alone.
 */
#include "Brightyard/Models/EnvironmentInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Scene.h"
#include "Engine/Data/SceneFiles.h"

namespace Brightyard::Models {
namespace {

// A level's yard is its decor object: an entry of the table without one does not load.
TEST(EnvironmentInfoTest, AnEntryWithoutItsDecorObjectDoesNotLoad) {
    // Places the given text after a complete first entry, so an error has to name index 1.
    const auto scene = [](const std::string& second) {
        return R"({"objects": [{"name": "Garden"}, {"name": "GameManager", "components": [
            {"type": "Brightyard::Manager::GameManager", "fields": {"environmentInfos": [
                {"floorColor": "#8CCB5E", "fogColor": "#CDE8F7", "environmentObject": "Garden"},
                )" +
               second + "]}}]}]}";
    };
    {
        Engine::Core::Scene good("Good");
        std::string error;
        EXPECT_TRUE(Engine::Data::SceneFiles::LoadText(
            scene(
                R"({"floorColor": "#C9B98A", "fogColor": "#F3E2C3", "environmentObject": "Garden"})"),
            "scenes/Game.json", good, &error))
            << error;
    }
    // Leaving the field out and setting it to null must fail alike.
    for (const char* second :
         {R"({"floorColor": "#C9B98A", "fogColor": "#F3E2C3"})",
          R"({"floorColor": "#C9B98A", "fogColor": "#F3E2C3", "environmentObject": null})"}) {
        Engine::Core::Scene bad("Bad");
        std::string error;
        EXPECT_FALSE(
            Engine::Data::SceneFiles::LoadText(scene(second), "scenes/Game.json", bad, &error));
        for (const char* part : {"scenes/Game.json", "object \"GameManager\"",
                                 "field \"environmentInfos[1].environmentObject\"", "required"})
            EXPECT_NE(error.find(part), std::string::npos) << part << " in " << error;
    }
}

}  // namespace
}  // namespace Brightyard::Models
