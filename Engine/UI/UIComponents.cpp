// The UI components as scene files name them, with their fields.
#include "Engine/Data/Components.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/UI/ArcDisc.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Engine::UI {

// Binds the names used in data to the members of the UI components and to the values of their
// enums. Each Declare lists its type's fields as pairs of a name and a member pointer, and the
// ENGINE_COMPONENT lines at the end register the concrete components. The names are a contract
// with the scene files: a member can be renamed freely, but a changed string no longer matches the
// files that use it.
ENGINE_ENUM(RenderMode, ScreenSpaceOverlay, WorldSpace)
ENGINE_ENUM(ImageType, Simple, Filled)
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial360)
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
            LowerLeft, LowerCenter, LowerRight)

void Canvas::Declare(Data::TypeDeclaration<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("worldPixelsPerUnit", &Canvas::worldPixelsPerUnit);
}

void CanvasGroup::Declare(Data::TypeDeclaration<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void RectTransform::Declare(Data::TypeDeclaration<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::_initialAnchoredPosition);
}

// Declared once here; Image, Text and ArcDisc take these two fields in through Base<Graphic>.
void Graphic::Declare(Data::TypeDeclaration<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Declare(Data::TypeDeclaration<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::_fillAmount);
}

void Text::Declare(Data::TypeDeclaration<Text>& type) {
    // The name in data is "text" while the member is the private _text, which Declare can reach
    // because it is a static member of the class.
    type.Base<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("fontFile", &Text::fontFile);
}

void ArcDisc::Declare(Data::TypeDeclaration<ArcDisc>& type) {
    type.Base<Graphic>()
        .Field("radius", &ArcDisc::radius)
        .Field("thickness", &ArcDisc::thickness)
        .Field("startAngle", &ArcDisc::startAngle)
        .Field("endAngle", &ArcDisc::endAngle)
        .Field("segmentsPerTurn", &ArcDisc::segmentsPerTurn);
}

void Button::Declare(Data::TypeDeclaration<Button>& type) {
    // Besides its fields, Button exposes Click by name, the same method UIService calls when a
    // press is released over the button.
    type.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method("Click", &Button::Click);
}

}  // namespace Engine::UI

// These stand outside the namespace and so use full names. Graphic has no line of its own, as it
// serves here only as the base of other components.
ENGINE_COMPONENT(Engine::UI::Canvas);
ENGINE_COMPONENT(Engine::UI::CanvasGroup);
ENGINE_COMPONENT(Engine::UI::RectTransform);
ENGINE_COMPONENT(Engine::UI::Image);
ENGINE_COMPONENT(Engine::UI::Text);
ENGINE_COMPONENT(Engine::UI::ArcDisc);
ENGINE_COMPONENT(Engine::UI::Button);
