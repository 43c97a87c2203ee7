#pragma once
// A construction site that builds its machine from delivered items. While the player stands
// still in its trigger volume it takes one required item every ItemStackWaitTime, earlier
// requirements first; each item jumps to the middle of the area for 0.5 s and goes back to
// the pool on landing. The landing of the last item hides the site, shows the machine and
// calls its OnBuild(true). The level set-up builds an area at once by writing IsBuilded.
// Built is final: nothing un-builds an area.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/Event.h"

namespace Engine::Core {
class Object;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Physics {
class Collider;
}
namespace Brightyard::Interfaces {
class IBuildableObject;
}
namespace Brightyard::Models {
struct ItemRequirement;
}
namespace Brightyard::Gameplay::Areas {
class StackArea;
}
namespace Brightyard::Gameplay::UI {
class UIBuild;
}

namespace Brightyard::Gameplay {

class BuildArea : public Engine::Core::Component {
public:
    // After the game manager's start step, which may replace the requirement lists.
    static constexpr int HookOrder = 0;

    bool disableAtFirst = false;
    // In priority order. Shared with the panel's tiles and the progress file.
    std::vector<std::shared_ptr<Models::ItemRequirement>> itemRequirements;
    // Set in the scene: the machine (hidden until built, carries the IBuildableObject) and
    // the construction site (shown until built, carries the UIBuild).
    Engine::Core::Ref<Engine::Core::Object> _buildObject;
    Engine::Core::Ref<Engine::Core::Object> _buildRoot;
    // Raised when the last delivered item lands and the machine shows; never for the level
    // set-up's builds.
    Engine::Data::Event<> onBuilt;

    bool IsBuilded() const { return _isBuilded; }
    // True shows the machine, hides the site and calls OnBuild once; false only clears the
    // flag, leaving what is shown as it is.
    void SetIsBuilded(bool isBuilded);

    // Replaces the requirement list (a restored save); the panel is bound again if it
    // already was, and an area left with nothing to take builds at once.
    void SetItemRequirements(std::vector<std::shared_ptr<Models::ItemRequirement>> requirements);

    void OnPrepare() override;
    void OnCreate() override;
    void OnStart() override;
    void OnTriggerInside(Engine::Physics::Collider& other) override;
    // One physics step of `other` standing in the volume.
    void Stay(Engine::Core::Object& other);

    Interfaces::IBuildableObject* BuildableObject() const;
    UI::UIBuild* Panel() const { return _uiBuild.Get(); }
    bool BuildedInGame() const { return _buildedInGame; }
    float Time() const { return _time; }

    static void Declare(Engine::Data::TypeDeclaration<BuildArea>& type);

private:
    // The machine's IBuildableObject, told which area builds it.
    void TakeBuildableObject();
    // Takes the highest item of the requirement's kind off `inventory` and flies it in.
    bool TakeItem(Areas::StackArea& inventory,
                  const std::shared_ptr<Models::ItemRequirement>& requirement);
    void OnLastItemLanded();
    int RemainingCount() const;
    // A restored list with nothing left to take (its last item was in flight at the save).
    void CompleteIfNothingLeft();

    Engine::Core::Ref<Interfaces::IBuildableObject> _buildableObject;
    Engine::Core::Ref<Engine::Physics::Collider> _collider;
    Engine::Core::Ref<UI::UIBuild> _uiBuild;
    bool _isBuilded = false;
    bool _buildedInGame = false;
    bool _hasStarted = false;
    float _time = 0.0f;
};

}  // namespace Brightyard::Gameplay
