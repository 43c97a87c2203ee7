/*
 * Declares a producer's asset in two layers: the nested record describes one level, and the outer
 * declaration holds the table of such records.
 */
#include "Brightyard/Data/ProducerData.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Data {

void ProducerData::ProducerLevelData::Declare(
    Engine::Data::TypeDeclaration<ProducerLevelData>& type) {
    // The duration limits come from the record's own constants, 0.1 to 600 seconds, so changing
    // those constants changes what the asset accepts.
    type.Field("produceDuration", &ProducerLevelData::produceDuration)
        .Range(kShortestDuration, kLongestDuration)
        .Field("inputLimit", &ProducerLevelData::inputLimit)
        .Range(0, 1000)
        // A machine whose output stack holds nothing never produces.
        .Field("outputLimit", &ProducerLevelData::outputLimit)
        .Range(1, 1000)
        .Field("supportLimit", &ProducerLevelData::supportLimit)
        .Range(0, 1000)
        .Field("color", &ProducerLevelData::color);
}

void ProducerData::Declare(Engine::Data::TypeDeclaration<ProducerData>& type) {
    type.Field("produceItemPoolTag", &ProducerData::produceItemPoolTag)
        .Field("levelDatas", &ProducerData::levelDatas);
}

}  // namespace Brightyard::Data
