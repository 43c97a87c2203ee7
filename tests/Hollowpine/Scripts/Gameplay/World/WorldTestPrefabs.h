/*
 * Turns prefab text into the shared template objects that spawners and pickup sources copy from.
 */
#pragma once
// Templates for the world component tests, made from prefab text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Data/Json.h"
#include "Engine/Data/Prefab.h"

namespace Hollowpine::Scripts::Gameplay::World::Testing {

inline std::shared_ptr<const Engine::Data::Prefab> MakePrefab(const std::string& name,
                                                              const std::string& text) {
    auto document = std::make_unique<Engine::Data::JsonDocument>();
    std::string error;
    // A parse error fails the calling test but does not stop it, as gtest's fatal checks cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(Engine::Data::ParseJson(text, *document, error)) << error;
    return std::make_shared<const Engine::Data::Prefab>("test/" + name + ".json",
                                                        std::move(document));
}

}  // namespace Hollowpine::Scripts::Gameplay::World::Testing
