#pragma once
// Lets a followed target choose where the camera rig goes: found on the target when the rig
// takes it, asked every frame while the state follows.
#include "Engine/Math/Vectors.h"

namespace Hollowpine::Scripts::Data {
struct CameraStateData;
}

namespace Hollowpine::Scripts::Interfaces {

class ICustomCamera {
public:
    virtual ~ICustomCamera() = default;
    // True with the rig root's desired position in newPosition; false to follow the target.
    virtual bool OnCameraUpdate(const Data::CameraStateData& cameraStateData,
                                Engine::Math::Vector3& newPosition) = 0;
};

}  // namespace Hollowpine::Scripts::Interfaces
