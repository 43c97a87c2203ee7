#pragma once
// Prefabs built in code for the game's test yards: any object from its text or from a list of
// component records, and a pooled item of one kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Data/Json.h"
#include "Engine/Data/Prefab.h"

namespace Brightyard::Testing {

// A prefab from the whole text of its file.
inline std::shared_ptr<const Engine::Data::Prefab> PrefabText(const std::string& name,
                                                              const std::string& text) {
    auto document = std::make_unique<Engine::Data::JsonDocument>();
    std::string error;
    EXPECT_TRUE(Engine::Data::ParseJson(text, *document, error)) << error;
    return std::make_shared<const Engine::Data::Prefab>("test/" + name + ".json",
                                                        std::move(document));
}

// `components` is the inside of the prefab's "components" array.
inline std::shared_ptr<const Engine::Data::Prefab> PrefabOf(const std::string& name,
                                                            const std::string& components) {
    return PrefabText(name, R"({"name": ")" + name + R"(", "components": [)" + components + "]}");
}

inline std::shared_ptr<const Engine::Data::Prefab> ItemPrefab(const std::string& kind) {
    return PrefabOf(
        kind, R"({"type": "Brightyard::Gameplay::Item", "fields": {"type": ")" + kind + R"("}})");
}

// A UI tile for a build panel's requirement rows.
inline std::shared_ptr<const Engine::Data::Prefab> TilePrefab() {
    return PrefabOf("Tile", R"({"type": "Brightyard::Gameplay::UI::UIItem"})");
}

}  // namespace Brightyard::Testing
