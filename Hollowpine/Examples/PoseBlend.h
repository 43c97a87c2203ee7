#pragma once
// Example driver: starts its object in `poseA`, then glides it towards `poseB` and back,
// switching every `holdSeconds`, covering `blendPerSecond` of the remaining way each second.
// An `offset` transform shifts both poses' positions.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/Models/TransformData.h"

namespace Hollowpine::Examples {

class PoseBlend : public Engine::Core::Component {
public:
    Scripts::Models::TransformData poseA;
    Scripts::Models::TransformData poseB;
    Engine::Core::Ref<Engine::Core::Transform> offset;
    float blendPerSecond = 3.0f;
    float holdSeconds = 1.5f;

    void OnStart() override;
    void OnFrame() override;

    static void Declare(Engine::Data::TypeDeclaration<PoseBlend>& type);

private:
    float _time = 0.0f;
    bool _towardsB = true;
};

}  // namespace Hollowpine::Examples
