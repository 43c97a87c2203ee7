#include "Brightyard/Gameplay/UI/UIItem.h"

namespace Brightyard::Gameplay::UI {

void UIItem::SetItemRequirement(std::shared_ptr<Models::ItemRequirement> requirement) {
    _itemRequirement = std::move(requirement);
}
void UIItem::Refresh(bool) {}
void UIItem::RefreshManual(const std::string_view text,
                           std::shared_ptr<const Engine::Rendering::Sprite>, bool) {
    WriteText(std::string(text));
}
void UIItem::TriggerScale() {}
void UIItem::Awake() {}
void UIItem::Start() {
    Refresh(false);
}
void UIItem::WriteText(std::string text) {
    _shownText = std::move(text);
}

}  // namespace Brightyard::Gameplay::UI
