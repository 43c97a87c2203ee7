/*
 * Checks a single requirement tile: the text it derives from a requirement, the icon it picks by
 * item kind from the game manager's data, and the pulse it asks of its animator. The fixture
 * builds a manager with three icons and a tile with its label, renderer and animator. The tests
 * assign a requirement, refresh the tile, and read the label, the sprite and the pulse trigger.
 * Assigning a requirement or switching the limit display prepares the next refresh, which does the
 * writing.
 */
#include "Brightyard/Gameplay/UI/UIItem.h"

#include <memory>

#include <gtest/gtest.h>

#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/TempFolder.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Text.h"

namespace {

using Brightyard::Definitions::ItemType;
using Brightyard::Gameplay::UI::UIItem;
using Brightyard::Models::ItemRequirement;
using Engine::Rendering::Sprite;

// A tile under a game manager whose game data holds three distinct icons.
class UIItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sends whatever the manager reads or saves to a temporary folder, away from the real data
        // folder.
        Engine::Platform::DataFolder::SetOverride(_folder.Path());
        auto data = std::make_shared<Brightyard::Data::GameData>();
        data->batterySprite = battery;
        data->waterSprite = water;
        data->paintSprite = paint;
        Engine::Core::Scene& scene = _runtime.ActiveScene();
        // Holds back the components' creation until SetUp ends, so the manager has its game data
        // and the tile its label and renderer by then.
        Engine::Core::Scene::Batch batch(scene);
        auto& manager = scene.CreateObject("GameManager").AttachComponent<GameManagerForTiles>();
        manager.gameData = data;
        Engine::Core::Object& tileObject = scene.CreateObject("Tile");
        animator = &tileObject.AttachComponent<Engine::Animation::Animator>();
        label = &tileObject.AttachComponent<Engine::UI::Text>();
        icon = &tileObject.AttachComponent<Engine::Rendering::SpriteRenderer>();
        tile = &tileObject.AttachComponent<UIItem>();
        tile->textObject = label;
        tile->spriteRenderer = icon;
    }
    void TearDown() override { Engine::Platform::DataFolder::SetOverride({}); }

    // Plays no level: the tiles need only its game data.
    class GameManagerForTiles : public Brightyard::Manager::GameManager {
    public:
        void OnLateInitialize() override {}
    };

    std::shared_ptr<ItemRequirement> Requirement(ItemType type, int count, int completed) {
        auto requirement = std::make_shared<ItemRequirement>();
        requirement->type = type;
        requirement->count = count;
        requirement->completed = completed;
        return requirement;
    }
    // Whether the pulse was asked for since the last look.
    bool Pulsed() const {
        // Consuming the trigger resets it, so two checks in a row can tell two pulses apart.
        return animator->ConsumeTrigger(Engine::Animation::Animator::StringToHash("Scale"));
    }

    Engine::Platform::TempFolder _folder;
    Engine::Core::Runtime _runtime;
    // The three sprites have equal contents but separate addresses, and comparing shared pointers
    // compares addresses, so a wrong icon is noticed.
    const std::shared_ptr<const Sprite> battery = std::make_shared<const Sprite>();
    const std::shared_ptr<const Sprite> water = std::make_shared<const Sprite>();
    const std::shared_ptr<const Sprite> paint = std::make_shared<const Sprite>();
    Engine::Animation::Animator* animator = nullptr;
    Engine::UI::Text* label = nullptr;
    Engine::Rendering::SpriteRenderer* icon = nullptr;
    UIItem* tile = nullptr;
};

TEST_F(UIItemTest, TextShowsCompletedOfTotalOrWhatIsMissing) {
    const auto requirement = Requirement(ItemType::Water, 3, 1);
    tile->SetItemRequirement(requirement);
    struct Case {
        int completed;
        bool showLimit;
        const char* text;
    };
    // With a total of 3 and 1 completed, the limit form reads 1/3 and the plain form reads 3 - 1 =
    // 2.
    const Case cases[] = {{1, true, "1/3"}, {1, false, "2"}, {3, true, "3/3"}, {3, false, "0"}};
    for (const Case& c : cases) {
        requirement->completed = c.completed;  // the owner's change, seen without reassignment
        tile->SetShowLimit(c.showLimit);
        tile->Refresh(false);
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_EQ(icon->sprite, water);
    }
    EXPECT_FALSE(Pulsed());
}

TEST_F(UIItemTest, TotalIsCapturedWhenTheRequirementIsAssigned) {
    const auto requirement = Requirement(ItemType::Paint, 3, 1);
    tile->SetItemRequirement(requirement);
    tile->SetShowLimit(true);
    // Changing the count afterwards leaves the tile's total at 3, although changes to completed
    // are seen at once.
    requirement->count = 5;
    tile->Refresh(false);
    EXPECT_EQ(label->GetText(), "1/3");
    // Assigning the same object again takes the total anew; skipping the assignment because the
    // pointer is unchanged would leave 1/3.
    tile->SetItemRequirement(requirement);
    tile->Refresh(false);
    EXPECT_EQ(label->GetText(), "1/5");
    EXPECT_EQ(icon->sprite, paint);
}

TEST_F(UIItemTest, ShowLimitAloneLeavesTheTextUntilTheNextRefresh) {
    tile->SetItemRequirement(Requirement(ItemType::Battery, 4, 1));
    tile->Refresh(false);
    EXPECT_EQ(label->GetText(), "3");
    tile->SetShowLimit(true);
    EXPECT_EQ(label->GetText(), "3");
    tile->Refresh(false);
    EXPECT_EQ(label->GetText(), "1/4");
}

TEST_F(UIItemTest, ManualTextIsReplacedByTheNextRefresh) {
    tile->SetItemRequirement(Requirement(ItemType::Battery, 3, 1));
    tile->SetShowLimit(true);
    // The manual text and icon win over the assigned battery requirement until Refresh derives
    // both from it again.
    tile->RefreshManual("4/10", water, true);
    EXPECT_EQ(label->GetText(), "4/10");
    EXPECT_EQ(icon->sprite, water);
    EXPECT_TRUE(Pulsed());
    tile->Refresh(true);
    EXPECT_EQ(label->GetText(), "1/3");
    EXPECT_EQ(icon->sprite, battery);
    EXPECT_TRUE(Pulsed());
}

TEST_F(UIItemTest, RefreshWithoutARequirementChangesNothing) {
    tile->RefreshManual("2/8", paint, false);
    // A pulse is requested here, yet without a requirement the refresh leaves the text, the icon
    // and the trigger alone.
    tile->Refresh(true);
    EXPECT_EQ(label->GetText(), "2/8");
    EXPECT_EQ(icon->sprite, paint);
    EXPECT_FALSE(Pulsed());
}

TEST_F(UIItemTest, StartShowsARequirementAssignedBeforeIt) {
    tile->SetItemRequirement(Requirement(ItemType::Water, 2, 0));
    // No Refresh is called: the tile's start, run by this first frame, fills in the text and icon
    // and does not pulse.
    _runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(label->GetText(), "2");
    EXPECT_EQ(icon->sprite, water);
    EXPECT_FALSE(Pulsed());
}

}  // namespace
