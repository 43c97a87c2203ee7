#pragma once
// The requirements panel of a construction site: one tile per requirement, in order, each
// following its requirement by reference. A tile's total is the whole requirement (still to
// take plus landed), so a restored panel shows the items still to land, like a fresh one.
#include <memory>
#include <vector>

#include "Brightyard/Definitions/ItemType.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Data {
class Prefab;
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data
namespace Brightyard::Models {
struct ItemRequirement;
}

namespace Brightyard::Gameplay::UI {

class UIItem;

class UIBuild : public Engine::Core::Component {
public:
    std::shared_ptr<const Engine::Data::Prefab> uiItemRequirementPrefab;  // carries a UIItem
    Engine::Core::Ref<Engine::Core::Transform> _requirementsParent;       // set in the scene
    // Local offset between neighbouring tiles, the row centred on the parent; zero leaves
    // every tile where its template puts it (for a parent that lays its children out).
    Engine::Math::Vector3 tileSpacing{0.0f};

    // Makes `count` hidden tiles under _requirementsParent ahead of the first Initialize, at
    // the scene's load, so that showing the panel copies nothing.
    void PrepareTiles(std::size_t count);
    // Shows a tile per requirement under _requirementsParent, taking prepared tiles first and
    // copying the template only for the rest. Tiles of an earlier call are hidden and kept for
    // reuse, so binding a replaced list leaves one tile per requirement.
    void Initialize(const std::vector<std::shared_ptr<Models::ItemRequirement>>& requirements);
    // Every tile, without pulse.
    void Refresh();
    // The first tile of the kind, with pulse.
    void Refresh(Definitions::ItemType itemType);
    // Every tile shows landed of total, refreshed without pulse.
    void SetShowLimit(bool showLimit);

    const std::vector<Engine::Core::Ref<UIItem>>& Tiles() const { return _uiItemRequirements; }

    static void Declare(Engine::Data::TypeDeclaration<UIBuild>& type);

private:
    Engine::Core::Transform& TilesParent();
    UIItem* TakeTile();
    UIItem* MakeTile();

    std::vector<Engine::Core::Ref<UIItem>> _uiItemRequirements;
    std::vector<Engine::Core::Ref<UIItem>> _spareTiles;  // hidden, ready to bind
    Engine::Math::Vector3 _tileOrigin{0.0f};             // the template's own local position
};

}  // namespace Brightyard::Gameplay::UI
