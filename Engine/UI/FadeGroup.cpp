/*
 * Multiplies the alphas of the fade groups on one object, or on it and its parents up to the root,
 * so nested groups compound: 0.5 below 0.5 gives 0.25.
 */
#include "Engine/UI/FadeGroup.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"

namespace Engine::UI {

float FadeGroup::AlphaOn(const Core::Object& object) {
    float product = 1.0f;
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const FadeGroup*>(component.get());
        // A disabled or destroyed group is skipped, which leaves the product as if its alpha were
        // 1.
        if (group && !group->IsDestroyed() && group->Enabled()) product *= group->alpha;
    }
    return product;
}

float FadeGroup::AlphaFrom(const Core::Object& object) {
    float product = 1.0f;
    for (const Core::Transform* t = &object.GetTransform(); t; t = t->Parent())
        product *= AlphaOn(t->GetObject());
    return product;
}

void FadeGroup::Declare(Data::TypeDeclaration<FadeGroup>& type) {
    type.Field("alpha", &FadeGroup::alpha).Field("blocksRaycasts", &FadeGroup::blocksRaycasts);
}

}  // namespace Engine::UI

ENGINE_COMPONENT(Engine::UI::FadeGroup);
