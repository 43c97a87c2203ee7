/*
 * Works out an element's rectangle and position from its parent's rectangle, the anchors, the
 * pivot and sizeDelta. Sizes are not stored: Size asks for the parent's rectangle, which may ask
 * its own parent in turn, up to a screen canvas or an object that gives none. The anchored
 * position is read back from the transform as an offset from a reference point.
 * SetAnchoredPosition and FollowParent record that point, so the next FollowParent can tell how
 * far it has moved.
 */
#include "Engine/UI/RectLayout.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/UI/Canvas.h"

namespace Engine::UI {

using Math::Vector2;
using Rendering::Rect;

namespace {
Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
    return a + (b - a) * t;
}
}  // namespace

Rect RectLayout::ParentRect() const {
    const Core::Transform* parent = GetTransform().Parent();
    if (!parent) return {};
    const Core::Object& object = parent->GetObject();
    // Only a screen canvas answers here; a world canvas falls through to its RectLayout.
    if (const Canvas* canvas = object.FindComponent<Canvas>(); canvas && canvas->IsScreenSpace())
        return canvas->ScreenLocalRect();
    if (const RectLayout* rect = object.FindComponent<RectLayout>()) return rect->LocalRect();
    return {};
}

Vector2 RectLayout::AnchorReference(const Rect& parent) const {
    const Vector2 low = parent.Min() + parent.Size() * anchorMin;
    const Vector2 high = parent.Min() + parent.Size() * anchorMax;
    // In a parent spanning 0..400 with anchors 0 and 1, a pivot of 0.25 gives 100. Equal anchors
    // give the same point whatever the pivot.
    return Lerp(low, high, pivot);
}

Vector2 RectLayout::AnchoredPosition() const {
    return Vector2(GetTransform().LocalPosition()) - AnchorReference(ParentRect());
}

void RectLayout::SetAnchoredPosition(const Vector2& position) {
    const Vector2 reference = AnchorReference(ParentRect());
    const float z = GetTransform().LocalPosition().z;
    GetTransform().SetLocalPosition({reference + position, z});
    // Recorded so that the next FollowParent does not shift the element for a reference this
    // position already includes.
    _appliedReference = reference;
    _hasReference = true;
}

Vector2 RectLayout::Size() const {
    // Anchors 0 and 1 with a sizeDelta of -20 in a parent 400 wide give 380; equal anchors leave
    // sizeDelta as the size.
    return sizeDelta + (anchorMax - anchorMin) * ParentRect().Size();
}

Rect RectLayout::LocalRect() const {
    if (const Canvas* canvas = GetObject().FindComponent<Canvas>();
        canvas && canvas->IsScreenSpace())
        return canvas->ScreenLocalRect();
    const Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectLayout::LocalRectIn(const Rect& parentRect) const {
    if (const Canvas* canvas = GetObject().FindComponent<Canvas>();
        canvas && canvas->IsScreenSpace())
        return canvas->ScreenLocalRect();
    const Vector2 size = sizeDelta + (anchorMax - anchorMin) * parentRect.Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectLayout::GetWorldCorners(Math::Vector3 (&corners)[4]) const {
    const Rect r = LocalRect();
    const Core::Transform& t = GetTransform();
    corners[0] = t.TransformPoint({r.x, r.y, 0.0f});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0.0f});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0.0f});
}

void RectLayout::OnCreate() {
    if (_initialAnchoredPosition) SetAnchoredPosition(*_initialAnchoredPosition);
}

void RectLayout::FollowParent() {
    FollowParent(ParentRect());
}

void RectLayout::FollowParent(const Rect& parentRect) {
    const Vector2 reference = AnchorReference(parentRect);
    // The first call only records the reference. Later ones add its change to the current
    // position, so a move made through the transform is kept: when the reference goes from 200 to
    // 300, x goes from 250 to 350 and the offset stays 50.
    if (_hasReference && reference != _appliedReference) {
        Math::Vector3 local = GetTransform().LocalPosition();
        local.x += reference.x - _appliedReference.x;
        local.y += reference.y - _appliedReference.y;
        GetTransform().SetLocalPosition(local);
    }
    _appliedReference = reference;
    _hasReference = true;
}

void RectLayout::Declare(Data::TypeDeclaration<RectLayout>& type) {
    type.Field("anchorMin", &RectLayout::anchorMin)
        .Field("anchorMax", &RectLayout::anchorMax)
        .Field("pivot", &RectLayout::pivot)
        .Field("sizeDelta", &RectLayout::sizeDelta)
        .Field("anchoredPosition", &RectLayout::_initialAnchoredPosition);
}

}  // namespace Engine::UI

ENGINE_COMPONENT(Engine::UI::RectLayout);
