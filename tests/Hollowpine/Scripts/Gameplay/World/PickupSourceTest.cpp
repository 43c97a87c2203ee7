/*
 * Lays out grids of pickup slots and checks where the slots lie, which slot a new pickup takes and
 * when a slot becomes free again. MakeSource configures a GemSource inside a scene batch, because
 * the grid is computed when the component is created; the prefab is needed only later, when
 * CreatePickup makes a copy. GemSource notes the components handed to its hook, which ties a
 * returned object to its Gem. Refused grids, full grids and unsuitable prefabs are recognised by
 * their log lines.
 */
#include "Hollowpine/Scripts/Gameplay/World/PickupSource.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Platform/Log.h"
#include "WorldTestPrefabs.h"

namespace PickupSourceTestTypes {

// An empty marker in a named namespace, since its qualified name is used in the prefab text and
// expected in the error message.
class Gem : public Engine::Core::Component {};

}  // namespace PickupSourceTestTypes

ENGINE_COMPONENT(PickupSourceTestTypes::Gem);

namespace Hollowpine::Scripts::Gameplay::World {
namespace {

using Engine::Math::Vector3;
using Engine::Platform::LogCapture;
using Engine::Platform::LogLevel;
using PickupSourceTestTypes::Gem;

class GemSource : public PickupSource<Gem> {
public:
    // Kept in call order, so back() belongs to the latest pickup.
    std::vector<Gem*> created;

protected:
    void OnCreatePickup(Gem& pickup) override { created.push_back(&pickup); }
};

class PickupSourceTest : public ::testing::Test {
protected:
    // The batch closes on return, so the caller receives a source whose grid is already built. x
    // and z are full extents: 2 runs from -1 to 1.
    GemSource& MakeSource(const float x, const float z, const float spacing,
                          const Vector3& at = Vector3(0.0f), const bool navMesh = false) {
        Engine::Core::Object& object = scene.CreateObject("Source");
        object.GetTransform().SetPosition(at);
        // The grid is built when the component is created, so it is configured in a batch.
        Engine::Core::Scene::Batch batch(scene);
        GemSource& source = object.AttachComponent<GemSource>();
        source.maxDistanceX = x;
        source.maxDistanceZ = z;
        source.distanceBetween = spacing;
        source.useNavMesh = navMesh;
        // The vertical scale of 0.6 is what the navigation test halves to get its expected lift of
        // 0.3.
        source.pickupPrefab =
            Testing::MakePrefab("Gem", R"({"name": "Gem", "transform": {"scale": [0.4, 0.6, 0.4]},
                       "components": [{"type": "PickupSourceTestTypes::Gem"}]})");
        return source;
    }
    static std::vector<Vector3> Positions(const GemSource& source) {
        std::vector<Vector3> positions;
        for (const auto& slot : source.Slots())
            positions.push_back(slot.position);
        return positions;
    }

    Engine::Core::Runtime runtime;
    // Bound to the runtime's scene, so it must stay declared after the runtime.
    Engine::Core::Scene& scene = runtime.ActiveScene();
};

TEST_F(PickupSourceTest, TheGridRunsByXThenZFromMinusHalfToNotBeyondPlusHalf) {
    struct Case {
        float x, z, spacing;
        std::vector<Vector3> slots;
    };
    // With extent 1 and spacing 0.4 the positions are -0.5, -0.1 and 0.3; the next, 0.7, lies
    // beyond 0.5 and is dropped. An extent of 0 still gives one position, while -2 starts at 1,
    // already past its end at -1, and gives none.
    const Case cases[] = {
        {2,
         1,
         1,
         {{-1, 0, -0.5f}, {-1, 0, 0.5f}, {0, 0, -0.5f}, {0, 0, 0.5f}, {1, 0, -0.5f}, {1, 0, 0.5f}}},
        {1, 0, 0.4f, {{-0.5f, 0, 0}, {-0.1f, 0, 0}, {0.3f, 0, 0}}},
        {0, 0, 1, {{0, 0, 0}}},
        {-2, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " x " << c.z << " by " << c.spacing);
        const GemSource& source = MakeSource(c.x, c.z, c.spacing);
        // Holds for the negative extent too: a grid without slots still counts as initialized.
        EXPECT_TRUE(source.IsInitialized());
        const std::vector<Vector3> got = Positions(source);
        ASSERT_EQ(got.size(), c.slots.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.slots[i].x, 1e-5f) << i;
            EXPECT_EQ(got[i].y, 0.0f);
            EXPECT_NEAR(got[i].z, c.slots[i].z, 1e-5f) << i;
        }
    }
    // Steps that rounding would push just past the far edge still count.
    EXPECT_EQ(MakeSource(1, 0, 0.1f).Slots().size(), 11u);
}

TEST_F(PickupSourceTest, AGridThatWouldNeverEndOrNeverFitIsReportedAndLeftEmpty) {
    LogCapture log;
    // A step of 0 never leaves the near edge and a step of -1 moves away from the far one, so
    // neither would ever reach the end.
    for (const float spacing : {0.0f, -1.0f})
        EXPECT_TRUE(MakeSource(2, 1, spacing).Slots().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "distanceBetween must be above 0"));
    // 1e9 / 0.01 makes 1e11 steps along each axis, about 1e22 slots in total.
    EXPECT_TRUE(MakeSource(1e9f, 1e9f, 0.01f).Slots().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "slots; the grid is empty"));
    log.Clear();
    // An empty grid has no free slot, so it answers like a full one: null and the same warning.
    EXPECT_EQ(MakeSource(2, 1, 0.0f).CreatePickup(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot create pickup, slots full!"));
}

TEST_F(PickupSourceTest, SixPickupsFillSixSlotsTheSeventhWarnsAndADestroyedOneFreesItsSlot) {
    GemSource& source = MakeSource(2, 1, 1, {10, 0, 5});
    std::set<const Engine::Core::Object*> seen;
    for (int i = 0; i < 6; ++i) {
        Engine::Core::Object* pickup = source.CreatePickup();
        ASSERT_NE(pickup, nullptr);
        // The second member is false for a repeated pointer, so the loop proves six distinct
        // objects.
        EXPECT_TRUE(seen.insert(pickup).second);
        EXPECT_EQ(pickup->GetTransform().Parent(), &source.GetTransform());
        EXPECT_EQ(source.created.back(), pickup->FindComponent<Gem>());
    }
    for (const auto& slot : source.Slots()) {
        ASSERT_TRUE(slot.obj);
        // Without the navigation mesh the offsets are world positions, around the origin.
        EXPECT_EQ(slot.obj->GetTransform().Position(), slot.position);
    }

    LogCapture log;
    EXPECT_EQ(source.CreatePickup(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot create pickup, slots full!"), 1u);
    EXPECT_EQ(source.created.size(), 6u);

    // A slot in the middle, so the refill has to find the gap and cannot just continue at the end.
    const Engine::Core::Ref<Engine::Core::Object> third = source.Slots()[2].obj;
    scene.Destroy(*third);
    // The destruction takes effect during this frame; afterwards slot 2 is the only free one.
    runtime.Frame(1.0f / 60.0f);
    Engine::Core::Object* refill = source.CreatePickup();
    ASSERT_NE(refill, nullptr);
    EXPECT_EQ(source.Slots()[2].obj.Get(), refill);

    source.DestroyPickups();
    for (const auto& slot : source.Slots())
        EXPECT_TRUE(slot.IsFree());
    EXPECT_NE(source.CreatePickup(), nullptr);  // freed at once, not only at the frame's end
}

TEST_F(PickupSourceTest, OnTheNavigationMeshPickupsLandAroundTheSourceOnHalfTheirHeight) {
    // The order matters: the service must exist before the mesh is built, and the mesh before a
    // pickup looks for ground.
    runtime.AddService(std::make_unique<Engine::Navigation::NavigationWorld>());
    Engine::Core::Object& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AttachComponent<Engine::Navigation::NavigationFloor>().size = {40.0f, 1.0f, 40.0f};
    runtime.GetService<Engine::Navigation::NavigationWorld>()->Build(scene);

    // Only the x and z of the source enter the expected positions. Its height of 2 does not, since
    // the pickups rest on the ground below.
    GemSource& source = MakeSource(2, 1, 1, {6, 2, 4}, true);
    for (int i = 0; i < 6; ++i)
        source.CreatePickup();
    for (const auto& slot : source.Slots()) {
        ASSERT_TRUE(slot.obj);
        const Vector3 at = slot.obj->GetTransform().Position();
        // The tolerance leaves room for the position being shifted onto the navigation mesh.
        EXPECT_NEAR(at.x, 6.0f + slot.position.x, 0.2f);
        EXPECT_NEAR(at.z, 4.0f + slot.position.z, 0.2f);
        Engine::Navigation::NavigationPoint ground;
        ASSERT_TRUE(Engine::Navigation::NavMesh::NearestPoint(at, 1.0f, 1, ground));
        EXPECT_NEAR(at.y, ground.position.y + 0.3f, 1e-4f);  // raised by half of its 0.6
    }
}

TEST_F(PickupSourceTest, ATemplateWithoutTheComponentStillFillsItsSlotButIsReported) {
    LogCapture log;
    // Extents of 0 give a grid with a single slot.
    GemSource& source = MakeSource(0, 0, 1);
    // Replacing the prefab on a finished source works because it is read when a pickup is created.
    source.pickupPrefab = Testing::MakePrefab("Bare", R"({"name": "Bare"})");
    EXPECT_NE(source.CreatePickup(), nullptr);
    EXPECT_TRUE(source.created.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no PickupSourceTestTypes::Gem"));
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::World
