/*
 * Checks the static functions of Item: Create, which brings an object out of the pool that belongs
 * to a kind, and the getters that look up a kind's icon and colour. The fixture supplies the
 * pooler and the scene, while the lookup test adds its own game manager holding the data. A value
 * that is no kind must raise std::out_of_range and leave the pools as they were.
 */
#include "Brightyard/Gameplay/Item.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Brightyard/Data/GameData.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Sprite.h"
#include "YardFixture.h"

namespace Brightyard::Gameplay {
namespace {

using Definitions::ItemType;

class ItemTest : public Testing::YardFixture {};

TEST_F(ItemTest, CreateSpawnsFromTheKindsPoolAtThePosition) {
    // Noted before the call, because Create takes the object at the head of the queue.
    Engine::Core::Object* const front = pooler->QueueOf("Water").front();
    Engine::Core::Object* object = Item::Create(ItemType::Water, {1, 2, 3});
    ASSERT_EQ(object, front);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform().Position(), Engine::Math::Vector3(1, 2, 3));
    EXPECT_EQ(object->GetTransform().Rotation(), Engine::Math::Identity);
    // Without a parent argument the item stays under the pooler; the second half of the test
    // passes one and finds the item there instead.
    EXPECT_EQ(object->GetTransform().Parent(), &pooler->GetTransform());
    EXPECT_EQ(object->FindComponent<Item>()->type, ItemType::Water);

    Engine::Core::Object& stack = scene.CreateObject("Stack");
    Engine::Core::Object* paint = Item::Create(ItemType::Paint, {0, 0, 0}, &stack.GetTransform());
    EXPECT_EQ(paint->FindComponent<Item>()->type, ItemType::Paint);
    EXPECT_EQ(paint->GetTransform().Parent(), &stack.GetTransform());
}

TEST_F(ItemTest, ABadKindIsRejectedNamingTheParameterBeforeAnythingHappens) {
    const auto bad = static_cast<ItemType>(3);
    const auto waterQueue = pooler->QueueOf("Water");
    try {
        Item::Create(bad, {0, 0, 0});
        // Reached only if Create returns normally; without it, a missing exception would let the
        // test pass.
        FAIL() << "Create accepted the kind 3";
    } catch (const std::out_of_range& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("itemType"), std::string::npos) << message;
        EXPECT_NE(message.find('3'), std::string::npos) << message;
    }
    EXPECT_EQ(pooler->QueueOf("Water"), waterQueue);
    // An unchanged Water queue does not rule out a spawn from another pool, so every pooled object
    // is checked for being inactive.
    for (const auto& child : pooler->GetTransform().Children())
        EXPECT_FALSE(child->GetObject().ActiveSelf());
    EXPECT_THROW(Item::GetIcon(bad), std::out_of_range);
    // A negative value tests the lower bound, as 3 does the upper.
    EXPECT_THROW(Item::GetColor(static_cast<ItemType>(-1)), std::out_of_range);
}

TEST_F(ItemTest, IconsAndColoursComeFromTheGameData) {
    auto data = std::make_shared<Data::GameData>();
    auto sprite = [](const char* name) {
        auto made = std::make_shared<Engine::Rendering::Sprite>();
        made->name = name;
        return made;
    };
    data->batterySprite = sprite("battery");
    data->waterSprite = sprite("water");
    data->paintSprite = sprite("paint");
    data->batteryUiColor = {1, 0.8f, 0, 1};
    data->waterUiColor = {0, 0.5f, 1, 1};
    data->paintUiColor = {1, 0, 0.5f, 1};
    // The getters are passed only a kind, so they have to reach the data through this manager.
    auto& manager = scene.CreateObject("GameManager").AttachComponent<Manager::GameManager>();
    manager.gameData = data;

    // Shared pointers compare by address, so an equal copy of the sprite would not pass.
    EXPECT_EQ(Item::GetIcon(ItemType::Paint), data->paintSprite);
    EXPECT_EQ(Item::GetIcon(ItemType::Water), data->waterSprite);
    EXPECT_EQ(Item::GetColor(ItemType::Battery), data->batteryUiColor);
    EXPECT_EQ(Item::GetColor(ItemType::Water), data->waterUiColor);
}

}  // namespace
}  // namespace Brightyard::Gameplay
