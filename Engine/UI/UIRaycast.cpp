#include "Engine/UI/UIRaycast.h"

#include "Engine/Core/Scene.h"

#include <algorithm>

#include "Engine/Core/Runtime.h"

namespace Engine::UI {

void UIRaycast::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    if (!Core::Runtime::Exists()) return;
    for (const auto& object : Core::Runtime::Instance().ActiveScene().Objects()) {
        if (!object->ActiveInHierarchy()) continue;
        Canvas* canvas = object->FindComponent<Canvas>();
        if (!canvas || !canvas->Enabled()) continue;
        const Core::Transform* parent = object->GetTransform().Parent();
        if (parent && parent->GetObject().FindComponentInParents<Canvas>()) continue;  // nested
        out.push_back(canvas);
    }
}

// Kept between calls (its capacity only), so a press in play does not allocate.
std::vector<Canvas*>& UIRaycast::Scratch() {
    thread_local std::vector<Canvas*> canvases;
    return canvases;
}

void UIRaycast::ReserveFor(const Core::Scene& scene) {
    std::size_t canvases = 0;
    for (const auto& object : scene.Objects())
        canvases += object->FindComponent<Canvas>() != nullptr;
    Scratch().reserve(canvases);
}

void UIRaycast::RaycastAll(const Math::Vector2& screenPoint, std::vector<RayHit>& out) {
    out.clear();
    std::vector<Canvas*>& canvases = Scratch();
    RootCanvases(canvases);
    // Drawn last is hit first; among equals the later canvas draws last. An insertion sort:
    // stable without the buffer std::stable_sort takes, and there are few canvases.
    std::reverse(canvases.begin(), canvases.end());
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->IsScreenSpace() != b->IsScreenSpace()) return a->IsScreenSpace();
        return a->sortingOrder > b->sortingOrder;
    };
    for (size_t i = 1; i < canvases.size(); ++i) {
        for (size_t j = i; j > 0 && before(canvases[j], canvases[j - 1]); --j)
            std::swap(canvases[j], canvases[j - 1]);
    }
    for (Canvas* canvas : canvases)
        canvas->Raycast(screenPoint, out);
}

}  // namespace Engine::UI
