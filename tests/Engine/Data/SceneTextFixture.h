#pragma once
// For the tests of components placed from scene text: the runtime loads scenes from `texts` by
// name, objects are found by name, and a bad text is checked to fail naming what is wrong.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Platform/Log.h"

namespace Engine::Data {

class SceneTextFixture : public ::testing::Test {
protected:
    SceneTextFixture() {
        runtime.Scenes().SetFileLoader([this](std::string_view name, Core::Scene& scene) {
            const auto text = texts.find(std::string(name));
            return text != texts.end() && SceneFiles::LoadText(text->second, name, scene);
        });
    }
    // Any object of the active scene, active or not.
    Core::Object& Find(const std::string& name) {
        for (const auto& object : runtime.ActiveScene().Objects()) {
            if (object->Name() == name) return *object;
        }
        ADD_FAILURE() << "no object " << name;
        return *runtime.ActiveScene().Objects().front();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(1.0f / 60.0f);
    }

    std::map<std::string, std::string> texts;
    Core::Runtime runtime;
};

// Loading `text` fails with an error that holds every one of `expected`, logs that error and
// leaves the scene empty.
inline void ExpectLoadFails(const char* text, const std::vector<const char*>& expected) {
    Core::Scene scene("Bad");
    Platform::LogCapture log;
    std::string error;
    EXPECT_FALSE(SceneFiles::LoadText(text, "Bad.json", scene, &error)) << text;
    for (const char* part : expected)
        EXPECT_NE(error.find(part), std::string::npos) << "missing " << part << " in " << error;
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, error)) << error;
    EXPECT_TRUE(scene.Objects().empty()) << error;
}

}  // namespace Engine::Data
