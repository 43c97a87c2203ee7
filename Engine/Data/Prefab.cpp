/*
 * Turns prefab text into shared, checked templates and builds live object trees from them. Loading
 * parses the text, then stages it once as a trial, so a prefab that cannot be staged is refused
 * with an error instead of being handed out. Every copy goes through the overload that takes a
 * scene, which stages the same data afresh and creates the objects; the others only pick the
 * scene, the pose or the prefab.
 */
#include "Engine/Data/Prefab.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/Staging.h"
#include "Engine/Platform/Log.h"

namespace Engine::Data {

namespace {

const bool kPrefabLoaderRegistered = [] {
    Assets::RegisterLoader<Prefab>(&Prefab::Load);
    return true;
}();

}  // namespace

std::string Prefab::Name() const {
    const JsonValue& root = Root();
    // The type checks come first because rapidjson's operator[] needs an object that has the
    // member.
    if (root.IsObject() && root.HasMember("name") && root["name"].IsString())
        return root["name"].GetString();
    return "Object";
}

std::shared_ptr<const Prefab> Prefab::Load(const std::string& path, std::string& error) {
    (void)kPrefabLoaderRegistered;
    std::string text;
    if (!Assets::ReadFile(path, text, error)) return nullptr;
    return FromText(path, text, error);
}

std::shared_ptr<const Prefab> Prefab::FromText(const std::string& path, const std::string_view text,
                                               std::string& error) {
    auto document = std::make_unique<JsonDocument>();
    if (!ParseJson(text, *document, error)) {
        // A parse error gives only line, column and reason, so the path is added here.
        error = path + ": " + error;
        return nullptr;
    }
    auto prefab = std::make_shared<const Prefab>(path, std::move(document));
    // Checked whole once, so that copies made during play cannot fail half-way.
    Staging check;
    // Create is not called on this Staging, so the check puts nothing into a scene.
    if (!check.AddPrefab(*prefab) || !check.ReadFields()) {
        error = check.Error();
        return nullptr;
    }
    return prefab;
}

Core::Object& Prefabs::Copy(const Prefab& prefab, Core::Scene& scene, Core::Transform* parent) {
    Staging staging;
    if (!staging.AddPrefab(prefab) || !staging.ReadFields()) {
        // Only reachable for a prefab built in code; files are checked when loaded.
        Platform::Log::Error("{}", staging.Error());
        // The caller is owed a reference, so a failed copy still yields a plain object with the
        // prefab's name.
        return scene.CreateObject(prefab.Name(), parent);
    }
    return *staging.Create(scene, parent).front();
}

Core::Object& Prefabs::Copy(const Prefab& prefab, Core::Transform* parent) {
    Core::Scene& scene =
        parent ? parent->GetObject().GetScene() : Core::Runtime::Instance().ActiveScene();
    return Copy(prefab, scene, parent);
}

Core::Object& Prefabs::Copy(const Prefab& prefab, const Math::Vector3& position,
                            const Math::Quaternion& rotation, Core::Transform* parent) {
    Core::Scene& scene =
        parent ? parent->GetObject().GetScene() : Core::Runtime::Instance().ActiveScene();
    // Placed before the batch closes, so OnCreate already sees the final pose.
    Core::Scene::Batch batch(scene);
    // The inner Copy may run its own batch; this outer one holds OnCreate back until the pose is
    // set.
    Core::Object& copy = Copy(prefab, scene, parent);
    copy.GetTransform().SetPositionAndRotation(position, rotation);
    return copy;
}

Core::Object* Prefabs::Copy(const std::string& path, Core::Transform* parent) {
    std::string error;
    const auto prefab = Assets::Load<Prefab>(path, error);
    if (!prefab) {
        Platform::Log::Error("{}", error);
        return nullptr;
    }
    return &Copy(*prefab, parent);
}

}  // namespace Engine::Data
