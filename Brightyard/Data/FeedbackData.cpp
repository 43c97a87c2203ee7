/*
 * Binds the tuning values of FeedbackData to the names its asset uses, in one chained declaration.
 * Nothing is computed here; the limits say which values the asset may hold.
 */
#include "Brightyard/Data/FeedbackData.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Data {

void FeedbackData::Declare(Engine::Data::TypeDeclaration<FeedbackData>& type) {
    // Each Range limits the Field just before it, so a new field must not be put between a field
    // and its Range. The text and its colour carry no limits.
    type.Field("popScale", &FeedbackData::popScale)
        .Range(1, 3)
        .Field("popDuration", &FeedbackData::popDuration)
        .Range(0, 2)
        .Field("maxText", &FeedbackData::maxText)
        .Field("maxColor", &FeedbackData::maxColor)
        .Field("buildPopFrom", &FeedbackData::buildPopFrom)
        .Range(0, 1)
        .Field("buildPopScale", &FeedbackData::buildPopScale)
        .Range(1, 3)
        .Field("buildPopDuration", &FeedbackData::buildPopDuration)
        .Range(0, 3)
        .Field("hintWalkDistance", &FeedbackData::hintWalkDistance)
        .Range(0, 100)
        .Field("hintFadeDuration", &FeedbackData::hintFadeDuration)
        .Range(0, 10)
        .Field("arrowHeight", &FeedbackData::arrowHeight)
        .Range(0, 20)
        .Field("arrowBounceHeight", &FeedbackData::arrowBounceHeight)
        .Range(0, 5)
        .Field("arrowBounceRate", &FeedbackData::arrowBounceRate)
        .Range(0, 10);
}

}  // namespace Brightyard::Data
