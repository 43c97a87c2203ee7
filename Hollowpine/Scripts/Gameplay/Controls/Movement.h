#pragma once
// The base of the kit's touch controllers. Move() is called on every moving step: the first
// call of a controller's life hides the UI manager's hint and restarts the level's play
// timer (the level's play starts with the first move), then OnFirstMove; every call then
// OnMove. Stop() reports OnStop. A game derives its controller and fills in the three hooks.
#include "Engine/Core/Component.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Gameplay::Controls {

class Movement : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<Movement>& type);

    bool FirstTouch() const { return _firstTouch; }

    virtual void OnFirstMove() = 0;
    virtual void OnMove() = 0;
    virtual void OnStop() = 0;
    virtual void Move();
    virtual void Stop();

protected:
    void SetFirstTouch(const bool firstTouch) { _firstTouch = firstTouch; }

private:
    bool _firstTouch = false;
};

}  // namespace Hollowpine::Scripts::Gameplay::Controls
