#pragma once
// Reading a scene dump (--dump-scene) in tests: objects by slash path, a component's fields.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace Brightyard::App::Testing {

// A name may carry the dump's sibling index: "Yard/Leaf[2]" is the third "Leaf" under "Yard".
inline const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& path) {
    const size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    int skip = 0;
    if (const size_t bracket = head.find('['); bracket != std::string::npos && head.back() == ']') {
        skip = std::stoi(head.substr(bracket + 1));
        head.resize(bracket);
    }
    for (const nlohmann::json& object : objects) {
        if (object["name"] != head || skip-- > 0) continue;
        if (slash == std::string::npos) return &object;
        if (object.contains("children"))
            return FindObject(object["children"], path.substr(slash + 1));
    }
    return nullptr;
}

// The fields of the first component of `type` on a dumped object, or null.
inline const nlohmann::json* FindFields(const nlohmann::json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const nlohmann::json& component : object["components"]) {
        if (component["type"] == type) return &component["fields"];
    }
    return nullptr;
}

// The fields of the first component of `type` on the object at `path`; a failure and an empty
// object when there is none.
inline const nlohmann::json& Fields(const nlohmann::json& objects, const std::string& path,
                                    const std::string& type) {
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json* object = FindObject(objects, path);
    EXPECT_TRUE(object) << path;
    if (!object) return none;
    if (const nlohmann::json* fields = FindFields(*object, type)) return *fields;
    ADD_FAILURE() << path << " has no " << type;
    return none;
}

}  // namespace Brightyard::App::Testing
