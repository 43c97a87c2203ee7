#pragma once
// The tuning of the yard's feedback and guidance: the pop of an item that lands, the label over
// a full stack, the pop of a machine that appears, the how-to-play hint's fade and the guide
// arrow's bounce. One asset for the whole game, named by the game data.
#include <string>

#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Data {

struct FeedbackData {
    static void Declare(Engine::Data::TypeDeclaration<FeedbackData>& type);

    // A landing item grows to popScale times its stack's scale and back within popDuration.
    float popScale = 1.0f;
    float popDuration = 0.0f;  // seconds; 0 turns the pop off
    std::string maxText;
    Engine::Math::Vector4 maxColor{1.0f};  // RGBA
    // A machine built in play grows from buildPopFrom of its size, overshooting to
    // buildPopScale, within buildPopDuration.
    float buildPopFrom = 1.0f;
    float buildPopScale = 1.0f;
    float buildPopDuration = 0.0f;
    // The hint fades out over hintFadeDuration once the player has walked hintWalkDistance.
    float hintWalkDistance = 0.0f;  // world units
    float hintFadeDuration = 0.0f;
    // The guide arrow hovers arrowHeight over its target and bounces arrowBounceHeight up,
    // arrowBounceRate times a second.
    float arrowHeight = 0.0f;
    float arrowBounceHeight = 0.0f;
    float arrowBounceRate = 0.0f;
};

}  // namespace Brightyard::Data
