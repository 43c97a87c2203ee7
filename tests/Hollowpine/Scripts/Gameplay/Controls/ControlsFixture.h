#pragma once
// A runtime with physics and the pointer driven frame by frame, for the controller tests, and
// a controller wrapper that counts its three hooks.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Hollowpine::Scripts::Gameplay::Controls::Testing {

template <class Controller>
class Counted : public Controller {
public:
    int firstMoves = 0;
    int moves = 0;
    int stops = 0;
    void OnFirstMove() override { ++firstMoves; }
    void OnMove() override { ++moves; }
    void OnStop() override { ++stops; }
};

class ControlsFixture : public ::testing::Test {
protected:
    using Input = Engine::Input::Input;
    using Vector2 = Engine::Math::Vector2;

    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // One frame of exactly one physics step (which runs before OnFrame), after the events fed.
    void Step() { runtime.Frame(Engine::Core::Time::FixedDeltaTime()); }
    void Steps(const int count) {
        for (int i = 0; i < count; ++i) {
            Input::BeginFrame();
            Step();
        }
    }
    void Press(const Vector2& at) {
        Input::BeginFrame();
        Input::MouseButton(0, true, at);
        Step();
    }
    void MoveTo(const Vector2& to) {
        Input::BeginFrame();
        Input::MouseMove(to);
        Step();
    }
    void Release() {
        Input::BeginFrame();
        Input::MouseButton(0, false, Input::MousePosition());
        Step();
    }

    Engine::Core::Runtime runtime;
    Engine::Physics::PhysicsWorld& physics =
        runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
    Engine::Core::Scene& scene = runtime.ActiveScene();
};

}  // namespace Hollowpine::Scripts::Gameplay::Controls::Testing
