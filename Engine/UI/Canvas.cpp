/*
 * Lays out a canvas, turns its object tree into quads and finds the graphics under a screen point.
 * EmitQuads and Raycast both run UpdateLayout first, so they work on current rectangles and
 * transforms. Each then walks the tree depth first, an object's own components before its
 * children; this is the drawing order, and Raycast reverses it to put the top-most hit first. A
 * screen canvas sets its own transform so that world coordinates are pixels, which the point test
 * relies on, while a world canvas is hit through the main camera.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/QuadList.h"
#include "Engine/Rendering/ViewFrame.h"
#include "Engine/UI/FadeGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectLayout.h"

namespace Engine::UI {

using Math::Vector2;
using Math::Vector3;

namespace {

// Each side is at least 1, so a zero-sized window cannot bring a zero into the logarithms and
// divisions below.
Vector2 ScreenSize() {
    const Math::IntVector2 size = Input::Input::ScreenSize();
    return {static_cast<float>(std::max(size.x, 1)), static_cast<float>(std::max(size.y, 1))};
}

// Parents before children, each handed its parent's rectangle: the rectangle a child measures
// from is its parent's screen canvas's, else its parent's RectLayout's, else none.
void FollowParents(Core::Transform& transform, const Rendering::Rect& rect) {
    for (Core::Transform* child : transform.Children()) {
        const Core::Object& object = child->GetObject();
        RectLayout* element = object.FindComponent<RectLayout>();
        if (element) element->FollowParent(rect);
        // An object that is neither a screen canvas nor a RectLayout hands down this default
        // rectangle, not the one it received, so its children do not measure from a grandparent.
        Rendering::Rect childRect{};
        if (const Canvas* canvas = object.FindComponent<Canvas>();
            canvas && canvas->IsScreenSpace())
            childRect = canvas->ScreenLocalRect();
        else if (element)
            childRect = element->LocalRectIn(rect);
        FollowParents(*child, childRect);
    }
}

// The point of the element's plane under the screen point, in the element's local space.
bool LocalPoint(const Core::Transform& transform, const bool screenSpace, const Vector2& screen,
                Vector2& out) {
    if (screenSpace) {
        out = Vector2(transform.InverseTransformPoint({screen, 0.0f}));
        return true;
    }
    const Rendering::Camera* camera = Rendering::Camera::Main();
    if (!camera) return false;
    // Intersects the ray with the element's plane. With the origin at z 0, direction (0, 0, 1) and
    // the plane at z 5 facing along z, facing is 1 and distance is 5. A ray almost parallel to the
    // plane is refused before the division, and a negative distance means the plane lies behind
    // the ray's start. The sign of facing is not tested, so an element can also be hit from its
    // back.
    const Rendering::Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 normal = transform.Forward();
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return false;
    const float distance = glm::dot(transform.Position() - ray.origin, normal) / facing;
    if (distance < 0.0f) return false;
    out = Vector2(transform.InverseTransformPoint(ray.GetPoint(distance)));
    return true;
}

struct HitWalk {
    const Canvas& canvas;
    Vector2 screen;
    std::vector<RayHit>& out;
    int depth = 0;

    void Visit(Core::Object& object) {
        if (!object.ActiveInHierarchy()) return;
        // An enabled group that does not block takes its whole subtree out of the hit test,
        // whatever groups further down say.
        if (const FadeGroup* group = object.FindComponent<FadeGroup>();
            group && group->Enabled() && !group->blocksRaycasts)
            return;
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || graphic->IsDestroyed()) continue;
            // Counted before the filters, so depth tells the place in the tree and not the number
            // of hits: of three graphics whose second is no raycast target, the others get 1 and
            // 3.
            ++depth;
            if (!graphic->raycastTarget || !graphic->Enabled()) continue;
            Rendering::Rect rect;
            Vector2 local;
            if (!graphic->HitRect(rect)) continue;
            if (!LocalPoint(object.GetTransform(), canvas.IsScreenSpace(), screen, local)) continue;
            if (rect.Contains(local))
                out.push_back({graphic, &object, screen, canvas.sortingOrder, depth});
        }
        for (Core::Transform* child : object.GetTransform().Children())
            Visit(child->GetObject());
    }
};

// Where a canvas's triangles go: which layer, at what scale, depth and order.
struct QuadWalk {
    Rendering::QuadList& out;
    const Rendering::ViewFrame& view;
    bool screen = true;
    float pixelsPerUnit = 1.0f;
    float depth = 0.0f;
    int order = 0;

    void Visit(Core::Object& object, float alpha) {
        if (!object.ActiveInHierarchy()) return;
        // Alpha is passed by value, so it multiplies down a branch without reaching siblings: 0.5
        // on a parent and 0.5 on its child give the child 0.25.
        alpha *= FadeGroup::AlphaOn(object);
        const auto layer = screen ? Rendering::QuadLayer::Screen : Rendering::QuadLayer::World;
        for (const auto& component : object.Components()) {
            Core::Component* c = component.get();
            // Skips this component only; the object's other components and its children are still
            // visited.
            if (c->IsDestroyed() || !c->Enabled()) continue;
            if (auto* graphic = dynamic_cast<Graphic*>(c)) {
                graphic->AppendTo(out, layer, pixelsPerUnit, alpha, depth, order);
            } else if (const auto* line = dynamic_cast<const Rendering::LineRenderer*>(c)) {
                if (screen)
                    line->AppendScreenRibbon(out, pixelsPerUnit, alpha, order);
                else
                    line->AppendRibbon(out, view, alpha);
            }
        }
        for (Core::Transform* child : object.GetTransform().Children())
            Visit(child->GetObject(), alpha);
    }
};

}  // namespace

// Blends the two ratios as logarithms, so twice the width and half the height cancel out to 1 at a
// match of 0.5. For a 3840x1080 screen and a 1920x1080 reference the logarithms are 1 and 0: match
// 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
float Canvas::ScaleFactor() const {
    if (!IsScreenSpace()) return 1.0f;
    const Vector2 screen = ScreenSize();
    const float byWidth = std::log2(screen.x / std::max(referenceResolution.x, 1.0f));
    const float byHeight = std::log2(screen.y / std::max(referenceResolution.y, 1.0f));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

// Centred on the canvas origin: 1920x1080 pixels at a scale of 1.5 give 1280x720 units starting at
// (-640, -360).
Rendering::Rect Canvas::ScreenLocalRect() const {
    const Vector2 size = ScreenSize() / ScaleFactor();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

// The canvas's own transform is set before the children are laid out against it. A world canvas
// keeps its transform and measures from its own RectLayout, if it has one.
void Canvas::UpdateLayout() {
    Core::Transform& transform = GetTransform();
    if (IsScreenSpace()) {
        const Vector2 screen = ScreenSize();
        const float scale = ScaleFactor();
        transform.SetPosition({screen * 0.5f, 0.0f});
        transform.SetRotation(Math::Identity);
        transform.SetLocalScale({scale, scale, 1.0f});
    }
    const RectLayout* own = GetObject().FindComponent<RectLayout>();
    FollowParents(transform, IsScreenSpace() ? ScreenLocalRect()
                             : own           ? own->LocalRect()
                                             : Rendering::Rect{});
}

void Canvas::EmitQuads(Rendering::QuadList& out, const Rendering::ViewFrame& view) {
    if (!IsScreenSpace() && !view.camera) return;
    UpdateLayout();
    QuadWalk walk{out, view};
    walk.screen = IsScreenSpace();
    walk.pixelsPerUnit = walk.screen ? ScaleFactor() : worldPixelsPerUnit;
    walk.order = sortingOrder;
    if (!walk.screen) walk.depth = view.Depth(GetTransform().Position());
    const Core::Transform* parent = GetTransform().Parent();
    // The walk covers only the canvas and what is below it, so the fade of the objects above comes
    // in as the starting alpha.
    walk.Visit(GetObject(), parent ? FadeGroup::AlphaFrom(parent->GetObject()) : 1.0f);
}

void Canvas::Raycast(const Vector2& screenPoint, std::vector<RayHit>& out) {
    UpdateLayout();
    // Kept as an index because push_back may reallocate the vector. Only the hits added here are
    // reversed: entries already in the list stay in place, and new hits A, B, C follow them as C,
    // B, A.
    const size_t first = out.size();
    HitWalk walk{*this, screenPoint, out};
    walk.Visit(GetObject());
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void Canvas::Declare(Data::TypeDeclaration<Canvas>& type) {
    // Each Range limits the field named just before it. matchWidthOrHeight has none here;
    // ScaleFactor clamps it to 0 to 1 when it is used.
    type.Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Range(1, 16384)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("worldPixelsPerUnit", &Canvas::worldPixelsPerUnit)
        .Range(0.01, 10000);
}

}  // namespace Engine::UI

ENGINE_COMPONENT(Engine::UI::Canvas);
