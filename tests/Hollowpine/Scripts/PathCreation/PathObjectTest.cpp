/*
 * Checks how an object is placed on a path: at a distance along it, held within the path's ends,
 * then shifted along its own right and by an offset, with or without turning to follow the path.
 * Lay creates the object and fills in its fields, the placement happens as Lay returns, and the
 * tests read the resulting transform. Place repeats the placement on request.
 */
#include "Hollowpine/Scripts/PathCreation/PathObject.h"

#include <gtest/gtest.h>

#include "Engine/Math/ExpectNear.h"
#include "Engine/Math/Rotations.h"
#include "Hollowpine/Scripts/PathCreation/PathFixture.h"

namespace Hollowpine::Scripts::PathCreation {
namespace {

using Engine::Math::ExpectNear;
using Engine::Math::Vector3;

class PathObjectTest : public Testing::PathFixture {
protected:
    // An object laid on a straight path from (0, 0, 0) to (10, 0, 0).
    PathObject& Lay(const float distance, const Vector3& euler = Vector3{0.0f},
                    const float horizontal = 0.0f, const Vector3& offset = Vector3{0.0f},
                    const bool updateRotation = false) {
        // The batch holds back the component's start until this function returns, so the first
        // placement sees the fields set below and not their defaults.
        Engine::Core::Scene::Batch batch(scene);
        Engine::Core::Object& object = scene.CreateObject("Lamp");
        object.GetTransform().SetRotation(Engine::Math::Euler(euler));
        auto& placed = object.AttachComponent<PathObject>();
        placed._pathSpline = spline;
        placed._distance = distance;
        placed._horizontalDistance = horizontal;
        placed._positionOffset = offset;
        placed._updateRotation = updateRotation;
        // Set in every case, but it counts only when updateRotation is true; otherwise the object
        // keeps the rotation given above.
        placed._rotationOffset = {0, 0, 90};
        return placed;
    }
    // Initialised after the base class's runtime and scene, which MakePath needs. Lay copies the
    // pointer, so a test that wants another path must change it before calling Lay.
    Engine::Paths::PathSpline* spline = &MakePath({{0, 0, 0}, {10, 0, 0}});
};

TEST_F(PathObjectTest, SitsAtItsDistanceShiftedAlongItsOwnRightAndByTheOffset) {
    struct Case {
        float distance;
        Vector3 euler;
        float horizontal;
        Vector3 offset;
        Vector3 position;
    };
    // The last row adds up all the parts: distance 3 plus 1 to the right gives x = 4, and the
    // offset supplies y = 1 and z = 5. A distance of -4 stops at the path's start.
    const Case cases[] = {
        {3, {0, 0, 0}, 0, {0, 0, 0}, {3, 0, 0}},
        {0, {0, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}},
        {25, {0, 0, 0}, 0, {0, 0, 0}, {10, 0, 0}},  // beyond the length: at the end
        {-4, {0, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}},
        {3, {0, 90, 0}, 2, {0, 0, 0}, {3, 0, -2}},  // yawed: its right is -z
        {3, {0, 0, 0}, 1, {0, 1, 5}, {4, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " " << c.horizontal);
        const PathObject& placed = Lay(c.distance, c.euler, c.horizontal, c.offset);
        ExpectNear(c.position, placed.GetTransform().Position());
        // Without _updateRotation it keeps its own rotation.
        ExpectNear(Engine::Math::Euler(c.euler) * Engine::Math::Forward,
                   placed.GetTransform().Forward());
    }
}

TEST_F(PathObjectTest, WithUpdateRotationItTurnsWithThePathAndShiftsToThePathsSide) {
    // Whatever it faced before, it ends up upright along the path (90 about z stands it up),
    // shifted along its new right: the path's right, -z.
    const PathObject& placed = Lay(5, {0, 90, 0}, 1.5f, {0, 0, 0}, true);
    ExpectNear({1, 0, 0}, placed.GetTransform().Forward());
    ExpectNear({0, 1, 0}, placed.GetTransform().Up());
    ExpectNear({5, 0, -1.5f}, placed.GetTransform().Position());
}

TEST_F(PathObjectTest, ItIsLaidOutOnceAndThenLeftAlone) {
    PathObject& placed = Lay(3);
    // Moved away by hand, so that a second layout during the frame would show by pulling the
    // object back to x = 3.
    placed.GetTransform().SetPosition({0, 7, 0});
    runtime.Frame(1.0f / 60.0f);
    ExpectNear({0, 7, 0}, placed.GetTransform().Position());
    placed.Place();
    ExpectNear({3, 0, 0}, placed.GetTransform().Position());
}

TEST_F(PathObjectTest, WithoutAPathItStaysWhereItIs) {
    // Lay now hands over a null path. The object must keep its position both at creation and when
    // Place is called outright.
    spline = nullptr;
    PathObject& placed = Lay(4, {0, 30, 0});
    ExpectNear({0, 0, 0}, placed.GetTransform().Position());
    placed.GetTransform().SetPosition({1, 2, 3});
    placed.Place();
    ExpectNear({1, 2, 3}, placed.GetTransform().Position());
}

}  // namespace
}  // namespace Hollowpine::Scripts::PathCreation
