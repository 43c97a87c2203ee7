#pragma once
// For the tests that load the scenes under fixtures/: assets come from there, layer 8 is the
// "Prop" layer the scenes name, and the runtime loads scenes by name from their files.
#include <gtest/gtest.h>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/SceneFiles.h"
#include "TestComponents.h"

namespace DataTest {

class FixtureScenes : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Data::Assets::SetRoot(FixtureRoot());
        Engine::Data::Assets::Clear();
        Engine::Core::Layers::SetName(8, "Prop");
        Engine::Data::SceneFiles::Install(runtime.Scenes());
    }
    void TearDown() override {
        Engine::Data::Assets::Clear();
        Engine::Data::Assets::SetRoot({});
    }
    Engine::Core::Runtime runtime;
};

}  // namespace DataTest
