#pragma once
// What a build area builds: a machine that may hold deliveries back until its prerequisites
// exist and is told once when it has been built. Implemented by components beside their
// Component base; the area finds it on its machine object with FindComponent.
namespace Brightyard::Gameplay {
class BuildArea;
}

namespace Brightyard::Interfaces {

class IBuildableObject {
public:
    virtual ~IBuildableObject() = default;

    // Whether the build area may take items from the player now.
    virtual bool CanTakeItems() const = 0;
    // Called once, when the area becomes built: true for a build completed by delivery in
    // play, false for one the level set-up wrote from saved progress.
    virtual void OnBuild(bool buildedInGame) = 0;
    // The area that builds this object; written by the area when it is created.
    virtual Gameplay::BuildArea* ParentBuildArea() const = 0;
    virtual void SetParentBuildArea(Gameplay::BuildArea* buildArea) = 0;
};

}  // namespace Brightyard::Interfaces
