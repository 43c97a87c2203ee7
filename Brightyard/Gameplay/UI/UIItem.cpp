/*
 * Turns a shared requirement, or a text and icon handed in, into what the tile shows.
 * SetItemRequirement stores the reference and the total, and each Refresh then reads the landed
 * items anew and picks text, icon and tick. Both paths write through WriteText, which also keeps
 * the string for ShownText.
 */
#include "Brightyard/Gameplay/UI/UIItem.h"

#include <string>

#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Text.h"

namespace Brightyard::Gameplay::UI {

namespace {

constexpr std::uint32_t ScaleTriggerId =
    Engine::Animation::Animator::StringToHash(UIItem::ScaleTrigger);

}  // namespace

void UIItem::SetItemRequirement(std::shared_ptr<Models::ItemRequirement> requirement) {
    _itemRequirement = std::move(requirement);
    // The total is a snapshot: later changes to the requirement's count do not move it, only a new
    // assignment does.
    _total = _itemRequirement ? _itemRequirement->count : 0;
}

void UIItem::Refresh(const bool triggerScale) {
    if (!_itemRequirement) return;
    const Models::ItemRequirement& requirement = *_itemRequirement;
    // With a total of 5 and 2 completed this reads "2/5" in the limit form and "3" otherwise.
    WriteText(_showLimit ? std::to_string(requirement.completed) + "/" + std::to_string(_total)
                         : std::to_string(_total - requirement.completed));
    if (spriteRenderer) spriteRenderer->sprite = Item::GetIcon(requirement.type);
    ShowTick(IsMet());
    if (triggerScale) TriggerScale();
}

bool UIItem::IsMet() const {
    // A total of 0 never counts as met, so an empty requirement shows its count and not the tick.
    return _itemRequirement && _total > 0 && _itemRequirement->completed >= _total;
}

void UIItem::ShowTick(const bool met) const {
    Engine::Core::Object* tick = tickObject.Get();
    // Without a tick the count must stay visible, even when the requirement is met.
    if (!tick) return;
    if (tick->ActiveSelf() != met) tick->SetActive(met);
    // Equal states mean the text is not yet the opposite of the tick; SetActive is called only
    // then.
    if (textObject && textObject->GetObject().ActiveSelf() == met)
        textObject->GetObject().SetActive(!met);
}

// Leaves the tick and any followed requirement alone, so a later Refresh with one assigned
// overwrites this text and icon.
void UIItem::RefreshManual(const std::string_view text,
                           std::shared_ptr<const Engine::Rendering::Sprite> icon,
                           const bool triggerScale) {
    WriteText(std::string(text));
    if (spriteRenderer) spriteRenderer->sprite = std::move(icon);
    if (triggerScale) TriggerScale();
}

void UIItem::TriggerScale() {
    if (_animator) _animator->SetTrigger(ScaleTriggerId);
}

void UIItem::OnCreate() {
    _animator = GetObject().FindComponent<Engine::Animation::Animator>();
}

void UIItem::OnStart() {
    Refresh(false);
}

void UIItem::WriteText(std::string text) {
    // The label is set first because the move below gives up the string's content.
    if (textObject) textObject->SetText(text);
    _shownText = std::move(text);
}

}  // namespace Brightyard::Gameplay::UI

void Brightyard::Gameplay::UI::UIItem::Declare(Engine::Data::TypeDeclaration<UIItem>& type) {
    type.Field("textObject", &UIItem::textObject)
        .Field("spriteRenderer", &UIItem::spriteRenderer)
        .Field("tickObject", &UIItem::tickObject)
        .State("_itemRequirement", &UIItem::_itemRequirement)
        .State("_animator", &UIItem::_animator)
        .State("_total", &UIItem::_total)
        .State("ShowLimit", &UIItem::_showLimit);
}

ENGINE_COMPONENT(Brightyard::Gameplay::UI::UIItem);
