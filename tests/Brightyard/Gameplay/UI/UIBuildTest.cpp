/*
 * Checks the panel that turns a list of item requirements into a row of tiles and keeps their
 * texts up to date. SetUp builds the panel with three requirements, two of them of the same kind,
 * and gives the tiles animators so that pulses can be observed. The tests change the shared
 * requirements or the panel's settings, call Refresh, SetShowLimit or Initialize, and compare the
 * texts and pulses in tile order.
 */
#include "Brightyard/Gameplay/UI/UIBuild.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../YardFixture.h"
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Animation/Animator.h"

namespace Brightyard::Gameplay::UI {
namespace {

using Definitions::ItemType;
using Models::ItemRequirement;

class UIBuildTest : public Testing::YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        Engine::Core::Object& panelObject = scene.CreateObject("Panel");
        tiles = &scene.CreateObject("Tiles", &panelObject.GetTransform());
        panel = &panelObject.AttachComponent<UIBuild>();
        // The prefab and the parent have to be set before Initialize, which makes the tiles from
        // them.
        panel->uiItemRequirementPrefab = Testing::TilePrefab();
        panel->_requirementsParent = &tiles->GetTransform();
        requirements = {std::make_shared<ItemRequirement>(ItemRequirement{ItemType::Water, 2, 0}),
                        std::make_shared<ItemRequirement>(ItemRequirement{ItemType::Battery, 3, 1}),
                        std::make_shared<ItemRequirement>(ItemRequirement{ItemType::Water, 1, 0})};
        panel->Initialize(requirements);
        for (const auto& tile : panel->Tiles()) {
            animators.push_back(&tile->GetObject().AttachComponent<Engine::Animation::Animator>());
            tile->OnCreate();  // takes the animator added after it
        }
        Frames(1);  // the tiles show themselves at their start
    }
    // Reading a pulse also clears it, so a call reports what was triggered since the previous
    // call.
    std::vector<bool> Pulses() {
        std::vector<bool> pulsed;
        for (Engine::Animation::Animator* animator : animators)
            pulsed.push_back(
                animator->ConsumeTrigger(Engine::Animation::Animator::StringToHash("Scale")));
        return pulsed;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& tile : panel->Tiles())
            texts.push_back(tile->ShownText());
        return texts;
    }

    Engine::Core::Object* tiles = nullptr;
    UIBuild* panel = nullptr;
    std::vector<std::shared_ptr<ItemRequirement>> requirements;
    // In tile order, and belonging to the tiles made in SetUp: Pulses() is not meant for use after
    // another Initialize, which replaces those tiles.
    std::vector<Engine::Animation::Animator*> animators;
};

TEST_F(UIBuildTest, OneTilePerRequirementInOrderUnderTheParent) {
    ASSERT_EQ(panel->Tiles().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->Tiles()[i]->ItemRequirement(), requirements[i]);
        EXPECT_EQ(panel->Tiles()[i]->GetTransform().Parent(), &tiles->GetTransform());
    }
    // The partly landed battery requirement (3 to take, 1 landed) counts its whole size of 4,
    // so its tile shows the 3 still to land.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(requirements[1]->count, 3);  // the requirement itself is left as it was
    EXPECT_EQ(Pulses(), (std::vector<bool>{false, false, false}));
}

TEST_F(UIBuildTest, TilesMakeARowCentredOnTheParent) {
    panel->tileSpacing = {1.5f, 0.0f, 0.0f};
    // The row is laid out during Initialize, so the new spacing needs another call. Three tiles
    // 1.5 apart, centred on 0, stand at -1.5, 0 and 1.5.
    panel->Initialize(requirements);
    ASSERT_EQ(panel->Tiles().size(), 3u);
    EXPECT_FLOAT_EQ(panel->Tiles()[0]->GetTransform().LocalPosition().x, -1.5f);
    EXPECT_FLOAT_EQ(panel->Tiles()[1]->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(panel->Tiles()[2]->GetTransform().LocalPosition().x, 1.5f);
}

TEST_F(UIBuildTest, RefreshOfAKindPulsesOnlyItsFirstTile) {
    ++requirements[0]->completed;
    ++requirements[2]->completed;
    panel->Refresh(ItemType::Water);
    // Both water requirements have advanced, but the third tile still reads 1: a refresh by kind
    // stops at the first match.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1", "3", "1"}));
    EXPECT_EQ(Pulses(), (std::vector<bool>{true, false, false}));
    panel->Refresh(ItemType::Paint);  // no tile of the kind: nothing
    // Without a kind the texts of all tiles are brought up to date, so the third drops to 1 - 1 =
    // 0, and nothing pulses.
    panel->Refresh();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1", "3", "0"}));
    EXPECT_EQ(Pulses(), (std::vector<bool>{false, false, false}));
}

TEST_F(UIBuildTest, ShowLimitShowsLandedOfTotalOnEveryTile) {
    panel->SetShowLimit(true);
    // The panel rewrites the texts itself here, with no Refresh call. The battery total is 3 to
    // take plus 1 landed, hence 1/4.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0/2", "1/4", "0/1"}));
    EXPECT_EQ(Pulses(), (std::vector<bool>{false, false, false}));
    panel->SetShowLimit(false);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2", "3", "1"}));
}

TEST_F(UIBuildTest, InitializingAgainReplacesTheTiles) {
    panel->Initialize({requirements[1]});
    ASSERT_EQ(panel->Tiles().size(), 1u);
    Frames(1);
    std::vector<UIItem*> found;
    // Searching the parent's subtree shows that the three former tiles have left the scene, not
    // just the panel's list.
    tiles->FindComponentsInSubtree(found);
    EXPECT_EQ(found.size(), 1u);
}

}  // namespace
}  // namespace Brightyard::Gameplay::UI
