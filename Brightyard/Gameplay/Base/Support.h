#pragma once
// A station that speeds up the battery producer while it is active: every battery started
// then takes timeSupport seconds less. Inactive until the station says otherwise.
#include "Engine/Core/Component.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay::Base {

class Support : public Engine::Core::Component {
public:
    float timeSupport = 0.0f;  // seconds

    bool IsActive() const { return _isActive; }
    void SetIsActive(const bool isActive) { _isActive = isActive; }

    static void Declare(Engine::Data::TypeDeclaration<Support>& type);

protected:
    Support() = default;

private:
    bool _isActive = false;
};

}  // namespace Brightyard::Gameplay::Base
