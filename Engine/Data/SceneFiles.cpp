/*
 * Turns scene text into live objects, or reports one message and creates nothing. A name becomes a
 * path, the file's text is parsed, and a Staging collects the objects and reads their fields
 * before anything reaches the scene. Failures pass through Report, which logs them and copies them
 * to the caller.
 */
#include "Engine/Data/SceneFiles.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/Staging.h"
#include "Engine/Platform/Log.h"

namespace Engine::Data {

namespace {

bool Report(const std::string& message, std::string* error) {
    Platform::Log::Error("{}", message);
    if (error) *error = message;
    return false;
}

}  // namespace

std::string SceneFiles::PathOf(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
}

bool SceneFiles::Load(std::string_view name, Core::Scene& scene, std::string* error) {
    return LoadFile(PathOf(name), scene, error);
}

bool SceneFiles::LoadFile(const std::string& path, Core::Scene& scene, std::string* error) {
    std::string text;
    std::string why;
    if (!Assets::ReadFile(path, text, why)) return Report(why, error);
    return LoadText(text, path, scene, error);
}

bool SceneFiles::LoadText(std::string_view text, std::string_view label, Core::Scene& scene,
                          std::string* error) {
    JsonDocument document;
    std::string why;
    if (!ParseJson(text, document, why)) return Report(std::string(label) + ": " + why, error);
    // Staged fields point into the document, so it must outlive ReadFields. Create comes last
    // because by then the checks have passed.
    Staging staging;
    if (!staging.AddScene(document, label) || !staging.ReadFields())
        return Report(staging.Error(), error);
    staging.Create(scene, nullptr);
    return true;
}

void SceneFiles::Install(Core::SceneManager& scenes) {
    scenes.SetFileLoader(
        [](std::string_view name, Core::Scene& scene) { return Load(name, scene); });
}

}  // namespace Engine::Data
