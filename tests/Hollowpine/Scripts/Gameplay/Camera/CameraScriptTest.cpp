/*
 * Drives a CameraScript rig through whole runtime frames and checks the poses it reaches. A test
 * gives the rig a target and a CameraStateData; the rig tweens to the poses the state enables and
 * then fits, follows or looks at the target frame by frame. IsStateChanged tells the two phases
 * apart: it is false while a change runs and true once it has completed. The order of SetTarget
 * and SetCameraState matters, because a state set without a target animates nothing and the first
 * target can snap the root. Tweens and shakes advance only with frames, so time is counted in
 * steps of 1/60 s.
 */
#include "Hollowpine/Scripts/Gameplay/Camera/CameraScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Math/ExpectNear.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"
#include "Hollowpine/Scripts/Data/CameraStateData.h"
#include "Hollowpine/Scripts/Interfaces/ICustomCamera.h"

namespace Hollowpine::Scripts::Gameplay::Camera {
namespace {

using Data::CameraStateData;
using Engine::Core::Object;
using Engine::Core::Transform;
using Engine::Math::ExpectNear;
using Engine::Math::Vector3;
using State = std::shared_ptr<CameraStateData>;

constexpr float Step = 1.0f / 60.0f;

// Offers a fixed position while `offering`.
class Offset : public Engine::Core::Component, public Interfaces::ICustomCamera {
public:
    // The position is written even when the offer is declined, so the rig has to go by the return
    // value and not by whether newPosition changed.
    bool OnCameraUpdate(const CameraStateData&, Vector3& newPosition) override {
        newPosition = offered;
        return offering;
    }
    Vector3 offered{0.0f};
    bool offering = true;
};

float Angle(const Engine::Math::Quaternion& a, const Engine::Math::Quaternion& b) {
    return Engine::Math::Angle(a, b);
}

// A rig root under a holder (so local and world poses differ), its camera one level down, and
// a target; tweens run linearly so part-way poses are plain shares.
class CameraScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default ease is static. Linear makes the pose after half the duration exactly
        // half-way, which the part-way checks rely on.
        Engine::Tween::Tweens::SetDefaultEase(Engine::Tween::Ease::Linear);
        Engine::Core::Scene& scene = runtime.ActiveScene();
        Object& holder = scene.CreateObject("Holder");
        // Puts the root's local origin at world (100, 0, 0), so mixing up local and world
        // coordinates shows as an error of 100 units.
        holder.GetTransform().SetPosition({100, 0, 0});
        Object& root = scene.CreateObject("Rig", &holder.GetTransform());
        // The camera exists before the rig is attached, so it is there whenever the rig searches
        // its children.
        lens = &scene.CreateObject("Camera", &root.GetTransform())
                    .AttachComponent<Engine::Rendering::Camera>();
        rig = &root.AttachComponent<CameraScript>();
        target = &scene.CreateObject("Target").GetTransform();
        target->SetPosition({4, 0, 6});
    }
    void Frames(const int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(Step);
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the division
    // lands just below a whole number. For example, 0.55 s becomes 33 frames.
    void Seconds(const float seconds) { Frames(static_cast<int>(seconds / Step + 0.5f)); }
    Transform& Root() const { return rig->GetTransform(); }
    Transform& Lens() const { return lens->GetTransform(); }
    // Adds a transform to the set the rig fits. The rig keeps a plain pointer, while the scene
    // owns the object.
    Transform& Fitted(const std::string& name, const Vector3& position) {
        Transform& t = runtime.ActiveScene().CreateObject(name).GetTransform();
        t.SetPosition(position);
        rig->fitTransforms.push_back(&t);
        return t;
    }
    static State Make() { return std::make_shared<CameraStateData>(); }
    static State FitState() {
        State state = Make();
        state->enableFit = true;
        // At 1000 the share per frame is 1000 / 60 = 16.7, which is limited to 1, so the value
        // lands on its target instead of overshooting.
        state->zoomSpeed = 1000.0f;   // reaches the zoom target in one frame
        state->smoothTime = 1000.0f;  // and the centre
        return state;
    }

    Engine::Core::Runtime runtime;
    // Members are initialised in declaration order, so `runtime` has to stand above this line for
    // its service to be added here.
    Engine::Tween::TweenManager& tweens =
        runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
    CameraScript* rig = nullptr;
    Engine::Rendering::Camera* lens = nullptr;
    Transform* target = nullptr;
};

TEST_F(CameraScriptTest, TheRigFindsItsCameraAndRegisters) {
    EXPECT_EQ(CameraScript::Instance(), rig);
    EXPECT_EQ(rig->Camera(), lens);
    // True before any state has been set: the flag means that no change is in progress, not that
    // one has taken place.
    EXPECT_TRUE(rig->IsStateChanged());
}

TEST_F(CameraScriptTest, FitZoomsByTheSpreadAlongXAndCentresTheRoot) {
    // The zoom is the spread along x held within 10..40, so 60 wide gives 40 and a set that is
    // only deep gives 10. The centre is the middle of the bounding box, not the average: for x =
    // -5, 20 and 0 it is (-5 + 20) / 2 = 7.5, where the average would be 5.
    struct Case {
        const char* name;
        std::vector<Vector3> positions;
        float zoom;
        Vector3 centre;
    };
    const Case cases[] = {
        {"one transform", {{3, 1, 2}}, 10.0f, {3, 1, 2}},
        {"25 wide", {{-5, 0, 0}, {20, 2, 4}, {0, 0, -4}}, 25.0f, {7.5f, 1, 0}},
        {"60 wide", {{-30, 0, 0}, {30, 0, 0}}, 40.0f, {0, 0, 0}},
        {"100 deep, 0 wide", {{2, 0, -50}, {2, 0, 50}}, 10.0f, {2, 0, 0}},
    };
    rig->SetTarget(target);
    rig->SetCameraState(FitState());
    for (const Case& c : cases) {
        // Empties the rig's list only. The earlier transforms stay in the scene but no longer
        // widen the spread.
        rig->fitTransforms.clear();
        for (size_t i = 0; i < c.positions.size(); ++i)
            Fitted(c.name + std::to_string(i), c.positions[i]);
        Frames(1);
        EXPECT_NEAR(lens->fieldOfView, c.zoom, 1e-4f) << c.name;
        ExpectNear(c.centre, Root().Position(), 1e-4f);
    }
}

TEST_F(CameraScriptTest, FitApproachesAtTheStateRates) {
    State state = Make();
    state->enableFit = true;  // zoomSpeed 2 by default
    state->smoothTime = 6.0f;
    Fitted("Left", {-10, 0, 0});
    Fitted("Right", {15, 0, 0});  // 25 wide: zoom target 25, centre 2.5
    rig->SetTarget(target);
    // Read after SetTarget, because the first target has already moved the root onto itself.
    const Vector3 start = Root().Position();
    rig->SetCameraState(state);
    Frames(1);
    // One frame covers Step * 2 = 1/30 of the way from 60 to 25, giving about 58.83. The root
    // covers Step * 6 = 0.1 of its way to the centre.
    EXPECT_NEAR(lens->fieldOfView, 60.0f + (25.0f - 60.0f) * Step * 2.0f, 1e-3f);
    ExpectNear(start + (Vector3{2.5f, 0, 0} - start) * (Step * 6.0f), Root().Position(), 1e-3f);

    // A destroyed transform leaves the set: one left, no spread.
    runtime.ActiveScene().Destroy(rig->fitTransforms[1]->GetObject());
    // The rig shares the state object rather than copying it, so a changed field takes effect
    // without another SetCameraState.
    state->zoomSpeed = 1000.0f;
    Frames(2);
    EXPECT_NEAR(lens->fieldOfView, 10.0f, 1e-4f);
}

TEST_F(CameraScriptTest, FittingWaitsForTheStateChangeAndAKilledChangeLeavesTheRigStill) {
    Fitted("Left", {-10, 0, 0});
    Fitted("Right", {15, 0, 0});
    rig->SetTarget(target);
    State state = FitState();
    // Fitting alone has nothing to animate, so the camera move is added to keep the change running
    // for a second. Until it completes, the field of view stays at 60 and the root at its place.
    state->enableCameraPosition = true;
    state->cameraPosition = {0, 10, -10};
    state->animationDuration = 1.0f;
    const Vector3 root = Root().Position();
    rig->SetCameraState(state);
    Seconds(0.5f);
    EXPECT_FALSE(rig->IsStateChanged());
    EXPECT_FLOAT_EQ(lens->fieldOfView, 60.0f);
    ExpectNear(root, Root().Position());
    ExpectNear({0, 5, -5}, Lens().LocalPosition(), 1e-3f);

    // Killed half-way: no completion, so the rig stays where it is, fit and all.
    Engine::Tween::Tweens::KillAll();
    // Longer than the half second that was left, so the change would have finished by now had it
    // not been killed. The flag stays false because only completion sets it.
    Seconds(1.0f);
    EXPECT_FALSE(rig->IsStateChanged());
    EXPECT_FLOAT_EQ(lens->fieldOfView, 60.0f);
    ExpectNear(root, Root().Position());
    ExpectNear({0, 5, -5}, Lens().LocalPosition(), 1e-3f);

    // A state with nothing to animate completes at once and fitting resumes.
    rig->SetCameraState(FitState());
    EXPECT_TRUE(rig->IsStateChanged());
    Frames(1);
    EXPECT_NEAR(lens->fieldOfView, 25.0f, 1e-4f);
}

TEST_F(CameraScriptTest, ANewStateKillsTheRunningChangeAtItsPoseAndStartsFromThere) {
    rig->SetTarget(target);
    State first = Make();
    first->enableRootPosition = true;
    first->rootPosition = {10, 0, 0};  // world
    first->animationDuration = 1.0f;
    State second = Make();
    second->enableRootPosition = true;
    second->isRootLocal = true;
    second->rootPosition = {0, 0, 10};
    second->animationDuration = 1.0f;

    rig->SetCameraState(first);
    // The target has snapped the root to (4, 0, 6), so half-way to the world goal (10, 0, 0) is
    // (7, 0, 3).
    const Vector3 start = Root().Position();
    Seconds(0.5f);
    const Vector3 halfway = (start + Vector3{10, 0, 0}) * 0.5f;
    ExpectNear(halfway, Root().Position(), 1e-3f);

    rig->SetCameraState(second);
    Seconds(0.5f);
    EXPECT_FALSE(rig->IsStateChanged());  // the first change's completion never ran
    // The second goal is local, so the interrupted pose has to be converted first: (7, 0, 3) is
    // (-93, 0, 3) under the holder, and half-way from there to (0, 0, 10) is (-46.5, 0, 6.5).
    const Vector3 localHalfway =
        (Root().Parent()->InverseTransformPoint(halfway) + Vector3{0, 0, 10}) * 0.5f;
    ExpectNear(localHalfway, Root().LocalPosition(), 1e-3f);
    // Together with the half second above this passes the 1 s duration by three frames, which
    // leaves room for rounding in the summed steps.
    Seconds(0.55f);
    EXPECT_TRUE(rig->IsStateChanged());
    ExpectNear({0, 0, 10}, Root().LocalPosition(), 1e-4f);
}

TEST_F(CameraScriptTest, AStateChangeAnimatesToEachPoseItEnables) {
    target->SetEulerAngles({0, 90, 0});
    // Each row fills a fresh state through a plain function pointer, which a lambda without
    // captures converts to. The expected root pose is in world space and the camera pose is local
    // to the root.
    struct Case {
        const char* name;
        void (*set)(CameraStateData&);
        Vector3 rootWorld, rootEuler;  // world pose of the root
        Vector3 cameraLocal, cameraLocalEuler;
    };
    const Vector3 root0{100, 0, 0};  // the holder's origin, where the root starts
    const Case cases[] = {
        {"world position",
         [](CameraStateData& s) {
             s.enableRootPosition = true;
             s.rootPosition = {1, 2, 3};
         },
         {1, 2, 3},
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"local position",
         [](CameraStateData& s) {
             s.enableRootPosition = true;
             s.isRootLocal = true;
             // Local (1, 2, 3) under the holder at x = 100 is world (101, 2, 3), unlike the row
             // before with the same numbers.
             s.rootPosition = {1, 2, 3};
         },
         {101, 2, 3},
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"the target's position",
         [](CameraStateData& s) {
             s.enableRootPosition = true;
             s.goToTargetPosition = true;
         },
         {4, 0, 6},
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"no position while following",
         [](CameraStateData& s) {
             s.enableRootPosition = true;
             // Following takes over the root's position, so the rootPosition below must not be
             // animated to.
             s.enableFollowing = true;
             s.rootPosition = {1, 2, 3};
         },
         root0,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"world rotation",
         [](CameraStateData& s) {
             s.enableRootRotation = true;
             s.rootRotation = {0, 45, 0};
         },
         root0,
         {0, 45, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"the target's rotation",
         [](CameraStateData& s) {
             s.enableRootRotation = true;
             // The target's yaw of 90 wins over the 45 given as rootRotation.
             s.copyTargetRotation = true;
             s.rootRotation = {0, 45, 0};
         },
         root0,
         {0, 90, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"camera pose",
         [](CameraStateData& s) {
             s.enableCameraPosition = true;
             s.cameraPosition = {0, 8, -6};
             s.enableCameraRotation = true;
             s.cameraRotation = {40, 0, 0};
         },
         root0,
         {0, 0, 0},
         {0, 8, -6},
         {40, 0, 0}},
        {"no camera rotation while looking at the target",
         [](CameraStateData& s) {
             s.enableCameraRotation = true;
             s.enableLookAtTarget = true;
             s.cameraRotation = {40, 0, 0};
         },
         root0,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Root().SetLocalPosition({0, 0, 0});
        Root().SetLocalRotation(Engine::Math::Identity);
        Lens().SetLocalPosition({0, 0, 0});
        Lens().SetLocalRotation(Engine::Math::Identity);
        // Clearing the target and state brings the rig back to its starting condition, so the
        // previous row cannot leak into this one. The target is set again before the new state,
        // since without one the state would animate nothing.
        rig->SetTarget(nullptr);
        rig->SetCameraState(nullptr);
        rig->SetTarget(target);
        Root().SetLocalPosition({0, 0, 0});  // the first target put the root on it
        State state = Make();
        state->animationDuration = 0.5f;
        c.set(*state);
        if (state->enableLookAtTarget) target->SetPosition({100, 0, 0});  // straight ahead
        rig->SetCameraState(state);
        Seconds(0.55f);
        EXPECT_TRUE(rig->IsStateChanged()) << c.name;
        ExpectNear(c.rootWorld, Root().Position(), 1e-3f);
        EXPECT_LT(Angle(Root().Rotation(), Engine::Math::Euler(c.rootEuler)), 0.01f) << c.name;
        ExpectNear(c.cameraLocal, Lens().LocalPosition(), 1e-3f);
        EXPECT_LT(Angle(Lens().LocalRotation(), Engine::Math::Euler(c.cameraLocalEuler)), 0.01f)
            << c.name;
        // Rows that use the target's position expect it here, so undo a move made for this row.
        target->SetPosition({4, 0, 6});
    }
}

TEST_F(CameraScriptTest, AStateWithoutATargetIsStoredButAnimatesNothing) {
    State state = Make();
    state->enableCameraPosition = true;
    state->cameraPosition = {0, 5, 0};
    state->animationDuration = 0.2f;
    rig->SetCameraState(state);
    EXPECT_EQ(rig->CameraState(), state);
    Seconds(0.5f);
    // No change was ever started, so the flag keeps its idle value even though the state has been
    // stored.
    EXPECT_TRUE(rig->IsStateChanged());
    ExpectNear({0, 0, 0}, Lens().LocalPosition());
}

TEST_F(CameraScriptTest, TheFirstTargetSnapsTheRootAndLendsItsCustomCamera) {
    Offset& offset = target->GetObject().AttachComponent<Offset>();
    offset.offered = {-3, 1, 0};
    State follow = Make();
    follow->enableFollowing = true;
    follow->smoothTime = 1000.0f;
    rig->SetCameraState(follow);
    rig->SetTarget(target);
    // The snap goes to the target's own position; the custom camera's offer is used only from the
    // next frame on.
    ExpectNear({4, 0, 6}, Root().Position());
    Frames(1);
    ExpectNear({-3, 1, 0}, Root().Position());
    offset.offering = false;  // declining: the target's own position
    Frames(1);
    ExpectNear({4, 0, 6}, Root().Position());

    // Replacing a target keeps the first one's custom camera and does not snap.
    offset.offering = true;
    Transform& other = runtime.ActiveScene().CreateObject("Other").GetTransform();
    other.SetPosition({0, 0, 20});
    rig->SetTarget(&other);
    Frames(1);
    // The result is the offer of the first target's component, neither the new target's (0, 0, 20)
    // nor the root's last place at (4, 0, 6).
    ExpectNear({-3, 1, 0}, Root().Position());
}

TEST_F(CameraScriptTest, TheFirstTargetIsNotTakenUpDuringAStateChangeOrWithoutFollowing) {
    target->GetObject().AttachComponent<Offset>().offered = {-3, 1, 0};
    Transform& first = runtime.ActiveScene().CreateObject("First").GetTransform();
    // With no state set the first target still snaps the root, here from (100, 0, 0) to the
    // origin. That gives the check below a known place to stay at.
    rig->SetTarget(&first);
    State moving = Make();
    moving->enableFollowing = true;
    moving->enableCameraPosition = true;
    moving->cameraPosition = {0, 5, 0};
    moving->animationDuration = 1.0f;
    moving->smoothTime = 1000.0f;
    rig->SetCameraState(moving);
    // Going through null makes the next target count as a first one again, so only the running
    // change can hold back the snap.
    rig->SetTarget(nullptr);
    rig->SetTarget(target);  // while the change animates
    ExpectNear({0, 0, 0}, Root().Position());
    Seconds(1.1f);
    // Had the custom camera been taken up, the root would stand at (-3, 1, 0).
    ExpectNear({4, 0, 6}, Root().Position());  // followed, but never offered a position

    State still = Make();  // no following
    // This state has nothing to animate and completes at once, so the missing following alone is
    // what prevents the snap.
    rig->SetCameraState(still);
    rig->SetTarget(nullptr);
    Root().SetPosition({0, 0, 0});
    rig->SetTarget(target);
    ExpectNear({0, 0, 0}, Root().Position());
}

TEST_F(CameraScriptTest, FollowingCopiesRotationAndLooksAtTheTargetAtTheStateRate) {
    rig->SetTarget(target);
    State state = Make();
    state->enableFollowing = true;
    state->enableFollowingRotation = true;
    state->smoothTime = 3.0f;
    rig->SetCameraState(state);
    // SetTarget has put the root on the target already; move it away so that following has a
    // distance to cover.
    Root().SetPosition({0, 0, 0});
    target->SetEulerAngles({0, 90, 0});
    Frames(1);
    // The share per frame is 3 / 60 = 0.05, so after one frame the root is at (0.2, 0, 0.3) with a
    // yaw of 4.5 degrees.
    const float t = Step * 3.0f;
    ExpectNear(Vector3{4, 0, 6} * t, Root().Position(), 1e-4f);
    EXPECT_NEAR(Root().EulerAngles().y, 90.0f * t, 1e-3f);

    // Looking at the target, quickly, from a camera behind the root: it ends up facing it.
    state->enableFollowing = false;
    state->enableFollowingRotation = false;
    state->enableLookAtTarget = true;
    state->smoothTime = 1000.0f;
    // Moves the camera off the root, so the direction to the target has to be measured from the
    // camera and not from the rig.
    Lens().SetLocalPosition({0, 0, -10});
    target->SetPosition({5, 30, 0});
    Frames(3);
    ExpectNear(glm::normalize(target->Position() - Lens().Position()), Lens().Forward(), 1e-3f);
}

TEST_F(CameraScriptTest, AShakeSwingsTheCameraAndPutsItBackAtTheStateRotation) {
    rig->StopShaking();  // before any shake: nothing happens
    Lens().SetRotation(Engine::Math::Euler({0, 30, 0}));
    // With no shake running a stop must leave the camera alone and not turn it to some stored
    // rotation.
    rig->StopShaking();
    EXPECT_LT(Angle(Lens().Rotation(), Engine::Math::Euler({0, 30, 0})), 1e-3f);

    // Without a state the shake comes back to the rotation it found.
    rig->Shake(0.3f, 15.0f);
    Frames(3);
    EXPECT_GT(Angle(Lens().Rotation(), Engine::Math::Euler({0, 30, 0})), 0.1f);
    // Longer than the 0.3 s shake, so it has ended by itself and restored the rotation.
    Seconds(0.4f);
    EXPECT_LT(Angle(Lens().Rotation(), Engine::Math::Euler({0, 30, 0})), 1e-3f);

    State state = Make();
    state->cameraRotation = {30, 0, 0};
    rig->SetTarget(target);
    rig->SetCameraState(state);
    // The state does not enable its camera rotation, so the change does not turn the camera; it is
    // turned to that angle by hand before the shake.
    Lens().SetRotation(Engine::Math::Euler({30, 0, 0}));
    rig->Shake(0.5f, 20.0f);
    // Takes the peak over 20 frames, because a swing passes near the rest pose and a single frame
    // could show almost no angle.
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, Angle(Lens().Rotation(), Engine::Math::Euler({30, 0, 0})));
    }
    EXPECT_GT(largest, 2.0f);
    Seconds(0.3f);
    EXPECT_LT(Angle(Lens().Rotation(), Engine::Math::Euler({30, 0, 0})), 1e-3f);

    // Stopped half-way: back at once.
    rig->Shake(1.0f, 20.0f);
    Frames(10);
    rig->StopShaking();
    // Checked without running a frame, so StopShaking itself has to restore the rotation. The five
    // frames after it show that no leftover tween keeps swinging the camera.
    EXPECT_LT(Angle(Lens().Rotation(), Engine::Math::Euler({30, 0, 0})), 1e-3f);
    Frames(5);
    EXPECT_LT(Angle(Lens().Rotation(), Engine::Math::Euler({30, 0, 0})), 1e-3f);
}

TEST_F(CameraScriptTest, AStateChangeKillsTheShakeWhereItIs) {
    rig->SetTarget(target);
    State state = Make();
    rig->SetCameraState(state);
    rig->Shake(1.0f, 30.0f);
    Frames(5);
    const Engine::Math::Quaternion shaken = Lens().Rotation();
    // Unlike StopShaking, a new state leaves the camera at the shaken angle. The state enables no
    // rotation, so nothing turns it back during the following second, by which time the shake
    // would have ended.
    rig->SetCameraState(Make());
    Seconds(1.0f);
    EXPECT_LT(Angle(Lens().Rotation(), shaken), 1e-3f);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::Camera
