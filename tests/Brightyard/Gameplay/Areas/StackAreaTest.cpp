/*
 * Checks the stack that the other areas pass items through: where each slot lies, which item
 * leaves, what the events and the inspector tile report, and how items move between stacks or back
 * to the pool. List order is stack order, with index 0 at the bottom, and an item's index decides
 * its slot. Changes to the list take effect at once while the movement plays over later frames, so
 * tests check contents immediately and positions after running frames.
 */
#include "Brightyard/Gameplay/Areas/StackArea.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../YardFixture.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Brightyard/Gameplay/UI/UIStackInspector.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Data/SceneDump.h"
#include "Engine/Data/SceneTextFixture.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Tween/Tweens.h"

namespace Brightyard::Gameplay::Areas {
namespace {

using Definitions::ItemType;
using Engine::Math::Vector3;

// The kinds alternate, with batteries at 0, 2 and 4 and waters at 1 and 3, so the highest water is
// not the top item.
constexpr std::array<ItemType, 5> kMixed{ItemType::Battery, ItemType::Water, ItemType::Battery,
                                         ItemType::Water, ItemType::Battery};

// The default suits positions set directly; callers pass a wider tolerance where a glide has to
// settle.
void ExpectNear(const Vector3& actual, const Vector3& expected, const float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class StackAreaTest : public Testing::YardFixture {
protected:
    // Counts the events a stack raises, with the items they carried.
    struct EventLog {
        std::vector<Item*> added, removed;
        // The listeners keep this log's address, so it must not be moved after watching and must
        // outlive the events it is meant to catch.
        void Watch(StackArea& stack) {
            stack.onItemAdd.AddListener([this](Item& item) { added.push_back(&item); });
            stack.onItemRemove.AddListener([this](Item& item) { removed.push_back(&item); });
        }
    };

    // A tile with an animator, so each pulse can be read.
    UI::UIItem& AttachInspector(StackArea& stack) {
        Engine::Core::Object& tileObject = scene.CreateObject("Tile");
        tileAnimator = &tileObject.AttachComponent<Engine::Animation::Animator>();
        UI::UIItem& tile = tileObject.AttachComponent<UI::UIItem>();
        auto& inspector = scene.CreateObject("Inspector").AttachComponent<UI::UIStackInspector>();
        inspector.uiItem = &tile;
        stack.uiStackInspector = &inspector;
        return tile;
    }
    bool Pulsed() {
        // Reading uses the trigger up, so a true answer means a pulse since the last read.
        return tileAnimator->ConsumeTrigger(Engine::Animation::Animator::StringToHash("Scale"));
    }

    Engine::Animation::Animator* tileAnimator = nullptr;
};

// The default grid has 3 slots along z and 2 along x, so 6 per layer. Slot 5 gives z = 5 % 3 = 2
// and x = 5 / 3 = 1 in layer 0; slot 12 starts layer 12 / 6 = 2, at height 2 * 0.5 = 1.
TEST_F(StackAreaTest, SlotsFillAlongZThenXThenUpWhateverMaxY) {
    StackArea& stack = MakeStack("Stack");
    struct Case {
        int slot;
        Vector3 position;
    };
    const Case cases[] = {{0, {0, 0, 0}}, {1, {0, 0, 1}},    {2, {0, 0, 2}}, {3, {1, 0, 0}},
                          {5, {1, 0, 2}}, {6, {0, 0.5f, 0}}, {12, {0, 1, 0}}};
    // With maxY at 1, slot 12 still lands in the third layer: the value does not cap the height or
    // wrap the slots.
    for (const int maxY : {1, 7}) {
        stack.maxY = maxY;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", maxY " << maxY);
            ExpectNear(stack.SlotLocalPosition(c.slot), c.position);
        }
    }
    stack.origin = {0.5f, 1, 0};
    stack.GetTransform().SetPosition({10, 0, 0});
    // Slot 4 is (1, 0, 1) in the grid. The origin makes it (1.5, 1, 1), and the stack's position
    // adds 10 to x.
    ExpectNear(stack.SlotWorldPosition(4), {11.5f, 1, 1});
}

TEST_F(StackAreaTest, RemoveByKindTakesTheHighestAndTheItemsAboveGlideDown) {
    StackArea& stack = MakeStack("Stack");
    stack.CreateItems(kMixed);
    // Copied first, because removing an item shifts the indices of those above it.
    const std::vector<Engine::Core::Ref<Item>> before = stack.Items();

    Item* water = stack.RemoveItem(ItemType::Water);
    EXPECT_EQ(water, before[3].Get());
    EXPECT_EQ(water->GetTransform().Parent(), nullptr);  // out of every stack
    EXPECT_EQ(stack.GetItemTypes(), (std::vector<ItemType>{ItemType::Battery, ItemType::Water,
                                                           ItemType::Battery, ItemType::Battery}));
    Item* topBattery = before[4].Get();
    // The battery already has index 3 but still sits at its old slot; the frames below carry it
    // down.
    ExpectNear(topBattery->GetTransform().LocalPosition(), stack.SlotLocalPosition(4));
    Frames(60);
    ExpectNear(topBattery->GetTransform().LocalPosition(), stack.SlotLocalPosition(3), 1e-3f);

    StackArea& other = MakeStack("Other");
    other.CreateItems(kMixed);
    const Item* top = other.Items()[4].Get();
    // Without a kind, the top item leaves whatever it is.
    EXPECT_EQ(other.RemoveItem(), top);
}

TEST_F(StackAreaTest, RemovingAKindItDoesNotHoldChangesNothing) {
    StackArea& stack = MakeStack("Stack");
    UI::UIItem& tile = AttachInspector(stack);
    stack.CreateItems(kMixed);
    // Uses up the pulses from filling, so that a later pulse can only come from the calls under
    // test.
    while (Pulsed()) {
    }
    EventLog events;
    events.Watch(stack);

    // A missing kind yields null, so callers must check the result before using it. The transfer
    // below simply does nothing in that case.
    EXPECT_EQ(stack.RemoveItem(ItemType::Paint), nullptr);
    stack.TransferItemToArea(MakeStack("Other"), ItemType::Paint);
    EXPECT_EQ(stack.Count(), 5);
    EXPECT_TRUE(events.removed.empty());
    EXPECT_EQ(tile.ShownText(), "5/10");
    EXPECT_FALSE(Pulsed());

    StackArea& empty = MakeStack("Empty");
    EXPECT_EQ(empty.RemoveItem(), nullptr);
}

// Fullness is equality and not "at least": one item over a limit of 0 reads as not full. Code that
// relies on it has to ask before adding each item, or it can step past the limit unnoticed.
TEST_F(StackAreaTest, FullMeansExactlyAtTheLimit) {
    StackArea& stack = MakeStack("Stack", 0);
    EXPECT_TRUE(stack.IsFull());
    stack.CreateItem(ItemType::Battery);  // the stack never refuses
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_FALSE(stack.IsFull());
    stack.SetLimit(1);
    EXPECT_TRUE(stack.IsFull());
}

TEST_F(StackAreaTest, InspectorShowsCountOfLimitAndPulsesOnEveryAdd) {
    StackArea& stack = MakeStack("Stack");
    UI::UIItem& tile = AttachInspector(stack);
    Frames(1);  // the start step shows 0/10
    EXPECT_EQ(tile.ShownText(), "0/10");
    EXPECT_TRUE(Pulsed());

    StackArea& source = MakeStack("Source");
    source.CreateItems(kMixed);
    int pulses = 0;
    for (int i = 0; i < 3; ++i) {
        // The result can be dereferenced because the source holds five items and just three are
        // taken.
        stack.AddItem(*source.RemoveItem());
        // Read after each add, so that every add has to show its own pulse.
        pulses += Pulsed();
    }
    EXPECT_EQ(tile.ShownText(), "3/10");
    EXPECT_EQ(pulses, 3);
}

TEST_F(StackAreaTest, ClearGivesEveryItemBackToThePool) {
    StackArea& stack = MakeStack("Stack");
    stack.CreateItems(kMixed);
    // These references keep the items reachable after the stack has let go of them.
    const std::vector<Engine::Core::Ref<Item>> items = stack.Items();
    EventLog events;
    events.Watch(stack);

    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
    ASSERT_EQ(events.removed.size(), 5u);
    EXPECT_EQ(events.removed.front(), items[4].Get());  // top first
    // The items are switched off and moved under the pooler, not destroyed, so they can be handed
    // out again.
    for (const auto& item : items) {
        EXPECT_FALSE(item->GetObject().ActiveSelf());
        EXPECT_EQ(item->GetTransform().Parent(), &pooler->GetTransform());
    }
}

// The receiver is already at its limit of 1 and still ends with 2. Respecting the limit is up to
// whoever starts the transfer.
TEST_F(StackAreaTest, TransferIgnoresTheReceiversLimitAndGlidesIntoItsSlot) {
    StackArea& source = MakeStack("Source");
    source.CreateItems(kMixed);
    StackArea& receiver = MakeStack("Receiver", 1, {5, 0, 0});
    receiver.CreateItem(ItemType::Paint);
    ASSERT_TRUE(receiver.IsFull());
    EventLog sent, received;
    sent.Watch(source);
    received.Watch(receiver);

    Item* moving = source.Items()[3].Get();
    // A world position, since the item changes parents. Keeping its local position instead would
    // make it jump by the distance between the stacks.
    const Vector3 from = moving->GetTransform().Position();
    source.TransferItemToArea(receiver, ItemType::Water);
    EXPECT_EQ(receiver.Count(), 2);
    EXPECT_EQ(source.Count(), 4);
    EXPECT_EQ(sent.removed, std::vector<Item*>{moving});
    EXPECT_EQ(received.added, std::vector<Item*>{moving});
    EXPECT_EQ(moving->GetTransform().Parent(), &receiver.GetTransform());
    ExpectNear(moving->GetTransform().Position(), from);  // world pose kept, then the pull
    Frames(60);
    // Slot 1, because the paint already occupies slot 0.
    ExpectNear(moving->GetTransform().Position(), receiver.SlotWorldPosition(1), 1e-3f);
}

TEST_F(StackAreaTest, ItemTypesRebuildTheSameStack) {
    StackArea& stack = MakeStack("Stack");
    stack.CreateItems(kMixed);
    // The kinds are listed from bottom to top, the order in which CreateItems stacks them, so the
    // list is enough to rebuild the stack.
    const std::vector<ItemType> saved = stack.GetItemTypes();
    EXPECT_EQ(saved, std::vector<ItemType>(kMixed.begin(), kMixed.end()));
    EXPECT_EQ(stack.GetCountByType(ItemType::Battery), 3);
    EXPECT_EQ(stack.GetCountByType(ItemType::Paint), 0);

    StackArea& rebuilt = MakeStack("Rebuilt", 10, {0, 0, 8});
    rebuilt.itemsRotation = {0, 90, 0};
    rebuilt.itemsScale = {0.5f, 0.5f, 0.5f};
    rebuilt.CreateItems(saved);
    EXPECT_EQ(rebuilt.GetItemTypes(), saved);
    for (int i = 0; i < rebuilt.Count(); ++i) {
        const Engine::Core::Transform& t = rebuilt.Items()[static_cast<size_t>(i)]->GetTransform();
        SCOPED_TRACE(i);
        // No frame has run since the items were created: unlike transferred items, they are placed
        // without a glide.
        ExpectNear(t.Position(), rebuilt.SlotWorldPosition(i));  // in its slot at once
        EXPECT_LT(Engine::Math::Angle(t.LocalRotation(), Engine::Math::Euler({0, 90, 0})), 0.01f);
        ExpectNear(t.LocalScale(), {0.5f, 0.5f, 0.5f});
    }
}

TEST_F(StackAreaTest, AnimateTransformJumpsAndTurnsWithoutScaling) {
    Engine::Core::Object& object = scene.CreateObject("Delivered");
    Engine::Core::Transform& tf = object.GetTransform();
    // A scale other than 1 shows that leaving the scale out keeps the current one instead of
    // resetting it.
    tf.SetLocalScale({2, 2, 2});
    bool earlierCompleted = false;
    // A long move towards another target: if it went on running, it would pull the object away
    // from its landing place.
    Engine::Tween::Tweens::LocalMove(tf, {0, 0, -9}, 5.0f).WhenDone([&] {
        earlierCompleted = true;
    });

    bool landed = false;
    StackArea::AnimateTransform(tf, Vector3{4, 0, 0}, Vector3{0, 90, 0}, std::nullopt)
        .WhenDone([&] { landed = true; });
    EXPECT_FALSE(earlierCompleted);  // killed, not completed
    // The whole sequence counts as one tween, so this also shows that the earlier move is gone.
    EXPECT_EQ(Engine::Tween::Tweens::ActiveCount(), 1);

    Frames(15);  // 0.25 s: half way along, at the top of the single jump
    // Half of the 4 units along x, with the jump adding 1 in height. The wider tolerance allows
    // for sampling at whole frames.
    ExpectNear(tf.LocalPosition(), {2, 1, 0}, 0.02f);
    Frames(15);
    EXPECT_TRUE(landed);
    EXPECT_FALSE(earlierCompleted);
    ExpectNear(tf.LocalPosition(), {4, 0, 0});
    EXPECT_LT(Engine::Math::Angle(tf.LocalRotation(), Engine::Math::Euler({0, 90, 0})), 0.01f);
    ExpectNear(tf.LocalScale(), {2, 2, 2});
}

TEST_F(StackAreaTest, AnimateTransformScalesWhenAsked) {
    Engine::Core::Transform& tf = scene.CreateObject("Delivered").GetTransform();
    const Engine::Tween::Sequence sequence =
        StackArea::AnimateTransform(tf, std::nullopt, std::nullopt, Vector3{0.2f, 0.2f, 0.2f});
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    // One frame more than the 30 that make up 0.5 s.
    Frames(31);
    ExpectNear(tf.LocalScale(), {0.2f, 0.2f, 0.2f});
    // With no target position there is no jump either, so the object stays where it was.
    ExpectNear(tf.LocalPosition(), {0, 0, 0});
}

TEST_F(StackAreaTest, PlacedFromSceneDataWithItsStateInTheDump) {
    Place(R"([{"name": "Pile", "children": [{"name": "Items"}], "components": [
                {"type": "Brightyard::Gameplay::Areas::StackArea", "fields": {
                    "origin": [0, 0.5, 0], "maxX": 2, "maxY": 4, "maxZ": 3,
                    "spaceBetween": [1, 0.5, 1], "itemsParent": "Pile/Items",
                    "itemsRotation": [0, 90, 0], "itemsScale": [0.5, 0.5, 0.5],
                    "onItemAdd": [], "onItemRemove": [],
                    "gizmoSize": 0.2}}]}])");
    auto* stack = scene.Find("Pile")->FindComponent<StackArea>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->maxZ, 3);
    // The path names the object from the scene's root, and it has to resolve to the stack's own
    // child.
    EXPECT_EQ(stack->itemsParent.Get(), stack->GetTransform().Find("Items"));
    EXPECT_FLOAT_EQ(stack->gizmoSize, 0.2f);

    stack->CreateItem(ItemType::Water);
    // When an items parent is set, new items go under it and not under the stack itself.
    EXPECT_EQ(stack->Items()[0]->GetTransform().Parent(), stack->itemsParent.Get());
    const std::string dump = Engine::Data::SceneDump::ToJson(scene);
    // These names are not among the fields loaded above; they are the stack's running state, which
    // the dump has to include as well.
    for (const char* state : {"\"_items\"", "\"Limit\"", "\"ManualIcon\""})
        EXPECT_NE(dump.find(state), std::string::npos) << state;
}

// A grid of 2^31 - 1 columns overflows the slot arithmetic; the layout keeps to its range.
TEST_F(StackAreaTest, GridSizesOutsideTheirRangeFailToLoad) {
    // One case for each dimension: far too large, zero and negative. Each has to be rejected while
    // loading, before a slot is computed from it.
    for (const char* fields : {R"({"maxX": 2147483647})", R"({"maxZ": 0})", R"({"maxY": -3})"}) {
        const std::string scene = std::string(R"({"objects": [{"name": "Pile", "components": [
                {"type": "Brightyard::Gameplay::Areas::StackArea", "fields": )") +
                                  fields + "}]}]}";
        // The error has to name the object as well as the cause, so that the faulty entry can be
        // found in the scene data.
        Engine::Data::ExpectLoadFails(scene.c_str(), {"object \"Pile\"", "out of range"});
    }
}

}  // namespace
}  // namespace Brightyard::Gameplay::Areas
