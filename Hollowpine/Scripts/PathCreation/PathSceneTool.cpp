/*
 * Ties a tool's build step to its path: creation subscribes to the path's changes and then builds
 * once, and each later change leads back to the same TriggerUpdate.
 */
#include "Hollowpine/Scripts/PathCreation/PathSceneTool.h"

#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Paths/PathSpline.h"

namespace Hollowpine::Scripts::PathCreation {

const Engine::Paths::VertexPath* PathSceneTool::Path() const {
    Engine::Paths::PathSpline* spline = pathSpline.Get();
    return spline ? &spline->Path() : nullptr;
}

void PathSceneTool::OnCreate() {
    if (Engine::Paths::PathSpline* spline = pathSpline.Get()) {
        // The path may outlive the tool: the listener checks that the tool is still there.
        spline->onPathChanged.AddListener([tool = Engine::Core::Ref<PathSceneTool>(this)] {
            // autoUpdate is read at each change, so switching it takes effect without subscribing
            // again.
            if (tool && tool->autoUpdate) tool->TriggerUpdate();
        });
    }
    // Runs whatever autoUpdate says, and without a path too, so PathUpdated must cope with a null
    // Path().
    TriggerUpdate();
}

void PathSceneTool::OnDestroy() {
    OnDestroyed.Invoke();
}

void PathSceneTool::Declare(Engine::Data::TypeDeclaration<PathSceneTool>& type) {
    type.Field("OnDestroyed", &PathSceneTool::OnDestroyed)
        .Field("pathSpline", &PathSceneTool::pathSpline)
        .Field("autoUpdate", &PathSceneTool::autoUpdate)
        .Method("TriggerUpdate", &PathSceneTool::TriggerUpdate);
}

}  // namespace Hollowpine::Scripts::PathCreation
