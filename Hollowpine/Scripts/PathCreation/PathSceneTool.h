#pragma once
// The base of tools that build something along a path. The tool builds once when it is
// created and, with autoUpdate, again whenever its path reports a change; TriggerUpdate()
// builds on demand. Destroying the tool raises OnDestroyed.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/Event.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Paths {
class PathSpline;
class VertexPath;
}  // namespace Engine::Paths

namespace Hollowpine::Scripts::PathCreation {

class PathSceneTool : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<PathSceneTool>& type);

    Engine::Data::Event<> OnDestroyed;
    Engine::Core::Ref<Engine::Paths::PathSpline> pathSpline;
    bool autoUpdate = true;

    // The path's current vertex path; null without a path.
    const Engine::Paths::VertexPath* Path() const;
    void TriggerUpdate() { PathUpdated(); }
    virtual void PathUpdated() = 0;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Hollowpine::Scripts::PathCreation
