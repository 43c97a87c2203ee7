#pragma once
// The rectangle of a UI element inside its parent's rectangle. Anchors (0..1 of the parent)
// pin its corners or its reference point; the pivot is the point of the rectangle that sits
// at anchoredPosition from that reference point. The object's transform stays the truth for
// position: on a screen canvas its world position is in screen pixels, so code may place an
// element with Transform::SetPosition(x, y, 0) as well as with SetAnchoredPosition.
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/Rect.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::UI {

class RectLayout : public Core::Component {
public:
    static void Declare(Data::TypeDeclaration<RectLayout>& type);

    Math::Vector2 anchorMin{0.5f, 0.5f};
    Math::Vector2 anchorMax{0.5f, 0.5f};
    Math::Vector2 pivot{0.5f, 0.5f};
    Math::Vector2 sizeDelta{100.0f, 100.0f};

    Math::Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Math::Vector2& position);
    // sizeDelta plus the stretch of the anchors over the parent's size.
    Math::Vector2 Size() const;
    // In the object's local space: the pivot at the origin.
    Rendering::Rect LocalRect() const;
    // The parent's local rectangle: its RectLayout's, or its screen canvas's; empty if none.
    Rendering::Rect ParentRect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void GetWorldCorners(Math::Vector3 (&corners)[4]) const;
    // Keeps anchoredPosition when the parent's rectangle changed (a window resize): called by
    // the canvas's layout pass, parents before children.
    void FollowParent();
    // The layout pass's forms of FollowParent and LocalRect, given the parent's rectangle, so a
    // pass over a tree asks each element for its components once rather than once per level.
    void FollowParent(const Rendering::Rect& parentRect);
    Rendering::Rect LocalRectIn(const Rendering::Rect& parentRect) const;

    // A scene file's "anchoredPosition" places the element when it is created.
    void OnCreate() override;

private:
    std::optional<Math::Vector2> _initialAnchoredPosition;
    Math::Vector2 AnchorReference(const Rendering::Rect& parent) const;
    Math::Vector2 _appliedReference{0.0f};
    bool _hasReference = false;
};

}  // namespace Engine::UI
