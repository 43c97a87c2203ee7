#include "Brightyard/Gameplay/UI/UIBuild.h"

#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Gameplay::UI {

Engine::Core::Transform& UIBuild::TilesParent() {
    return _requirementsParent ? *_requirementsParent.Get() : GetTransform();
}

// A hidden tile: a prepared or earlier one when there is one, else a fresh copy.
UIItem* UIBuild::TakeTile() {
    // The oldest first, so prepared tiles keep their order under the parent.
    while (!_spareTiles.empty()) {
        UIItem* tile = _spareTiles.front().Get();
        _spareTiles.erase(_spareTiles.begin());
        if (tile) return tile;
    }
    return MakeTile();
}

// A fresh hidden copy of the template; null when the template is missing or carries no UIItem
// (logged).
UIItem* UIBuild::MakeTile() {
    if (!uiItemRequirementPrefab) {
        Engine::Platform::Log::Error("UIBuild {}: no requirement tile template",
                                     GetObject().Path());
        return nullptr;
    }
    Engine::Core::Object& copy =
        Engine::Data::Prefabs::Copy(*uiItemRequirementPrefab, &TilesParent());
    UIItem* tile = copy.FindComponent<UIItem>();
    if (!tile) {
        Engine::Platform::Log::Error("UIBuild {}: the tile template carries no UIItem",
                                     GetObject().Path());
        GetObject().GetScene().Destroy(copy);
        return nullptr;
    }
    _tileOrigin = copy.GetTransform().LocalPosition();
    copy.SetActive(false);
    return tile;
}

void UIBuild::PrepareTiles(const std::size_t count) {
    _uiItemRequirements.reserve(count);
    _spareTiles.reserve(count);
    while (_spareTiles.size() < count) {
        UIItem* tile = MakeTile();
        if (!tile) return;
        _spareTiles.emplace_back(tile);
    }
}

void UIBuild::Initialize(
    const std::vector<std::shared_ptr<Models::ItemRequirement>>& requirements) {
    for (const auto& tile : _uiItemRequirements) {
        if (!tile) continue;
        tile->GetObject().SetActive(false);
        _spareTiles.push_back(tile);
    }
    _uiItemRequirements.clear();
    const float middle = (static_cast<float>(requirements.size()) - 1.0f) / 2.0f;
    for (size_t index = 0; index < requirements.size(); ++index) {
        const std::shared_ptr<Models::ItemRequirement>& requirement = requirements[index];
        if (!requirement) continue;
        UIItem* tile = TakeTile();
        if (!tile) return;
        Engine::Core::Transform& placed = tile->GetTransform();
        placed.SetLocalPosition(_tileOrigin + tileSpacing * (static_cast<float>(index) - middle));
        tile->GetObject().SetActive(true);
        // The tile takes the count it is given as its total. A restored requirement has its
        // landed items in `completed` and only the rest in `count`, so the total handed over
        // is the whole requirement: the tile then shows what is still to land, as for a
        // fresh build, and its limit form reads landed of all.
        const std::int32_t count = requirement->count;
        requirement->count = count + requirement->completed;
        tile->SetItemRequirement(requirement);
        requirement->count = count;
        tile->Refresh(false);  // a reused tile has started before and shows its old count
        _uiItemRequirements.emplace_back(tile);
    }
}

void UIBuild::Refresh() {
    for (const auto& tile : _uiItemRequirements) {
        if (tile) tile->Refresh(false);
    }
}

// Stops at the first tile of the type, so if two requirements had the same type only the earlier
// tile would be refreshed. It passes true where the full refresh passes false.
void UIBuild::Refresh(const Definitions::ItemType itemType) {
    for (const auto& tile : _uiItemRequirements) {
        if (tile && tile->ItemRequirement() && tile->ItemRequirement()->type == itemType) {
            tile->Refresh(true);
            return;
        }
    }
}

// Each tile is refreshed right after its mode is set, so the text changes at once and not at the
// next delivery.
void UIBuild::SetShowLimit(const bool showLimit) {
    for (const auto& tile : _uiItemRequirements) {
        if (!tile) continue;
        tile->SetShowLimit(showLimit);
        tile->Refresh(false);
    }
}

// The tile list is State because Initialize fills it at run time; template, parent and spacing are
// settings it only reads.
void UIBuild::Declare(Engine::Data::TypeDeclaration<UIBuild>& type) {
    type.Field("uiItemRequirementPrefab", &UIBuild::uiItemRequirementPrefab)
        .Field("_requirementsParent", &UIBuild::_requirementsParent)
        .Field("tileSpacing", &UIBuild::tileSpacing)
        .State("_uiItemRequirements", &UIBuild::_uiItemRequirements);
}

}  // namespace Brightyard::Gameplay::UI

ENGINE_COMPONENT(Brightyard::Gameplay::UI::UIBuild);
