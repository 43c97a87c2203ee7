/*
 * Picks where the player should go next in each frame and keeps a bobbing marker above that place.
 * OnFrame first checks whether the site still needs building, then ChooseTarget weighs what the
 * player carries against what the site asks for, TargetTransform turns the choice into a
 * transform, and Show hides the picture when there is none. Once _done is set no method clears it,
 * and later frames return at once.
 */
#include "Brightyard/Gameplay/GuideArrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/FeedbackTuning.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"

namespace Brightyard::Gameplay {

namespace {

// Adds up the counts of all requirements whatever their kind. Null entries are skipped and a
// negative count adds nothing, so counts of 3, -1 and 2 give 5.
int StillAsked(const BuildArea& site) {
    int asked = 0;
    for (const auto& requirement : site.itemRequirements) {
        if (requirement) asked += std::max(requirement->count, 0);
    }
    return asked;
}

const Areas::StackArea* PlayerStack() {
    const auto* manager = Manager::GameManager::Instance();
    const Player* player = manager ? manager->player.Get() : nullptr;
    return player ? player->inventory.Get() : nullptr;
}

}  // namespace

GuideTarget GuideArrow::ChooseTarget() const {
    const BuildArea* site = buildTarget.Get();
    const Areas::StackArea* carried = PlayerStack();
    if (!site || !carried) return GuideTarget::None;
    const Areas::StackArea* stack = collectTarget.Get();
    // A limit of zero or less means no limit.
    const bool roomLeft = carried->Limit() <= 0 || carried->Count() < carried->Limit();
    // With 5 items still asked for, a player carrying 3 is sent to the stack and one carrying 5 is
    // not. With a limit of 4, he is sent on at 4 because he can take no more.
    if (stack && stack->Count() > 0 && stack->GetObject().ActiveInHierarchy() && roomLeft &&
        carried->Count() < StillAsked(*site))
        return GuideTarget::Collect;
    // With nothing to collect and nothing in hand, neither delivery point would be of use.
    if (carried->Count() == 0) return GuideTarget::None;
    if (site->GetObject().ActiveInHierarchy()) return GuideTarget::Build;
    return fillTarget ? GuideTarget::Fill : GuideTarget::None;
}

const Engine::Core::Transform* GuideArrow::TargetTransform(const GuideTarget target) const {
    switch (target) {
        case GuideTarget::Collect:
            return collectTarget ? &collectTarget->GetTransform() : nullptr;
        case GuideTarget::Build:
            return buildTarget ? &buildTarget->GetTransform() : nullptr;
        case GuideTarget::Fill:
            return fillTarget.Get();
        case GuideTarget::None:
            break;
    }
    return nullptr;
}

void GuideArrow::Show(const bool shown) const {
    Engine::Core::Object* picture = arrow.Get();
    // Compares first, so SetActive runs only on a change and not in every frame.
    if (picture && picture->ActiveSelf() != shown) picture->SetActive(shown);
}

void GuideArrow::OnFrame() {
    if (_done) return;
    const BuildArea* site = buildTarget.Get();
    // A missing site ends the guidance for good, just like a finished one.
    if (!site || site->IsBuilded()) {
        _done = true;
        _target = GuideTarget::None;
        Show(false);
        return;
    }
    _target = ChooseTarget();
    const Engine::Core::Transform* at = TargetTransform(_target);
    Show(at != nullptr);
    if (!at) return;
    const Data::FeedbackData& tuning = FeedbackTuning();
    // Advances only while a target is shown, so the bounce resumes where it stopped.
    _time += Engine::Core::Time::DeltaTime();
    // The absolute sine makes hops that touch the base height and never dip below it. One hop
    // lasts 1 / arrowBounceRate seconds: at a rate of 2 it takes 0.5 seconds and peaks at 0.25.
    const float bounce =
        std::abs(std::sin(std::numbers::pi_v<float> * tuning.arrowBounceRate * _time));
    Engine::Math::Vector3 position = at->Position();
    position.y += tuning.arrowHeight + tuning.arrowBounceHeight * bounce;
    GetTransform().SetPosition(position);
}

void GuideArrow::Declare(Engine::Data::TypeDeclaration<GuideArrow>& type) {
    type.Field("collectTarget", &GuideArrow::collectTarget)
        .Field("buildTarget", &GuideArrow::buildTarget)
        .Field("fillTarget", &GuideArrow::fillTarget)
        .Field("arrow", &GuideArrow::arrow)
        .State("_target", &GuideArrow::_target)
        .State("_done", &GuideArrow::_done);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::GuideArrow);
