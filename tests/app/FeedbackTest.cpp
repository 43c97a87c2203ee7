// The yard's feedback and guidance in the shipped scene, frame by frame: the pop of an item that
// lands, MAX over full stacks, the build site's fill ring and ticks, the hint that fades once
// the player walks, the guide arrow's targets, and how much of a portrait screen the follow
// camera gives to sky and fog wherever the player stands, in every yard.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/CustomCamera.h"
#include "Brightyard/Gameplay/FeedbackTuning.h"
#include "Brightyard/Gameplay/GuideArrow.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/LevelCompletedCar.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Brightyard/Gameplay/UI/HintFade.h"
#include "Brightyard/Gameplay/UI/UIBuild.h"
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Brightyard/Gameplay/WorkMotion.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Brightyard/Utils/KeepOnScreen.h"
#include "Engine/Animation/ScalePulse.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/SceneLighting.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/Text.h"
#include "app/LiveYard.h"

namespace Brightyard::App {
namespace {

using Gameplay::Areas::StackArea;
using Testing::LiveYard;

const Manager::GameManager& Manager() {
    return *Manager::GameManager::Instance();
}

StackArea& PlayerBack() {
    return *Manager().player->inventory;
}

TEST(FeedbackTest, TheTuningIsTheShippedDataAndTurnsEveryEffectOn) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    const Data::FeedbackData& tuning = Gameplay::FeedbackTuning();
    EXPECT_GT(tuning.popScale, 1.0f);
    EXPECT_GT(tuning.popDuration, 0.0f);
    EXPECT_EQ(tuning.maxText, "MAX");
    EXPECT_GT(tuning.buildPopDuration, 0.0f);
    EXPECT_GT(tuning.hintWalkDistance, 0.0f);
    EXPECT_GT(tuning.arrowBounceHeight, 0.0f);
}

TEST(FeedbackTest, PopCurveRisesToItsScaleAndEndsOnOne) {
    struct Case {
        float time;
        float expected;
    } const cases[] = {{-0.1f, 1.0f}, {0.0f, 1.0f}, {0.1f, 1.4f}, {0.2f, 1.0f}, {0.5f, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Gameplay::Item::PopFactor(c.time, 0.2f, 1.4f), c.expected, 1e-5f) << c.time;
    EXPECT_GT(Gameplay::Item::PopFactor(0.05f, 0.2f, 1.4f), 1.2f);
    EXPECT_EQ(Gameplay::Item::PopFactor(0.1f, 0.0f, 1.4f), 1.0f);  // no duration: no pop
}

// An item picked up by the bot pops on the player's back and settles exactly on the stack's
// scale once the pop is over.
TEST(FeedbackTest, AnItemThatLandsPopsAndEndsAtTheStacksScale) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    yard.autoplay = true;
    StackArea& back = PlayerBack();
    ASSERT_TRUE(yard.Until([&] { return back.Count() > 0; }, 10.0f));
    Gameplay::Item* landed = back.Items().front().Get();
    ASSERT_NE(landed, nullptr);
    EXPECT_TRUE(landed->IsPopping());
    yard.autoplay = false;  // no more pick-ups, so the first item's pop runs alone
    float largest = 0.0f;
    const float duration = Gameplay::FeedbackTuning().popDuration;
    for (int frame = 0; frame < static_cast<int>(duration / LiveYard::kFrame) + 2; ++frame) {
        yard.Frames(1);
        largest = std::max(largest, landed->GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, back.itemsScale.x * 1.1f);
    EXPECT_FALSE(landed->IsPopping());
    EXPECT_EQ(landed->GetTransform().LocalScale(), back.itemsScale);
}

// The battery counter pulses when a pick-up changes it, and not while the count stands.
TEST(FeedbackTest, TheCounterAnItemChangesPulses) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    yard.Frames(2);
    Engine::Core::Object* counter = yard.Find("Canvas/GamePanel/Counters/Battery");
    ASSERT_NE(counter, nullptr);
    const auto* pulse = counter->FindComponent<Engine::Animation::ScalePulse>();
    ASSERT_NE(pulse, nullptr);
    const auto rest = counter->GetTransform().LocalScale();
    yard.Frames(30);
    EXPECT_FALSE(pulse->Playing());
    Manager().player->CreateItem(Definitions::ItemType::Battery);
    yard.Frames(2);
    EXPECT_TRUE(pulse->Playing());
    EXPECT_GT(counter->GetTransform().LocalScale().x, rest.x);
    yard.Frames(60);
    EXPECT_FALSE(pulse->Playing());
    EXPECT_EQ(counter->GetTransform().LocalScale(), rest);
}

// MAX is shown on the player's back and on every output pad exactly while the stack holds its
// limit, and it reads the tuning's text.
TEST(FeedbackTest, MaxShowsExactlyWhileAStackIsFull) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    yard.Frames(2);
    struct Case {
        const char* stack;
        const char* label;
    } const cases[] = {
        {"Player/Back", "Player/Max"},
        {"BatteryProducer/Machine/Output", "BatteryProducer/Machine/Output/Inspector/Max"},
        {"WaterProducer/Machine/Output", "WaterProducer/Machine/Output/Inspector/Max"},
        {"PaintProducer/Machine/Output", "PaintProducer/Machine/Output/Inspector/Max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stack);
        Engine::Core::Object* object = yard.Find(c.stack);
        Engine::Core::Object* label = yard.Find(c.label);
        ASSERT_TRUE(object && label);
        StackArea* stack = object->FindComponent<StackArea>();
        ASSERT_NE(stack, nullptr);
        ASSERT_EQ(stack->maxLabel.Get(), label);
        const Engine::UI::Text* text = label->FindComponentInSubtree<Engine::UI::Text>(true);
        ASSERT_NE(text, nullptr);
        if (stack->Limit() == 0) stack->SetLimit(4);  // a machine not built keeps no limit
        EXPECT_FALSE(label->ActiveSelf());
        for (int i = stack->Count(); i < stack->Limit() - 1; ++i)
            ASSERT_NE(stack->CreateItem(Definitions::ItemType::Battery), nullptr);
        EXPECT_FALSE(label->ActiveSelf()) << "one short of " << stack->Limit();
        ASSERT_NE(stack->CreateItem(Definitions::ItemType::Battery), nullptr);
        EXPECT_TRUE(label->ActiveSelf());
        if (object->ActiveInHierarchy()) {
            EXPECT_EQ(text->GetText(), "MAX");
        }
        stack->RemoveItem();
        EXPECT_FALSE(label->ActiveSelf());
        stack->Clear();
    }
}

// The paint site (open at level 8) asks for water and batteries: the ring follows the landed share,
// and a tile whose requirement is met shows its tick in place of the count while the other keeps
// its number.
TEST(FeedbackTest, SiteFillFollowsLandedOverTotalAndATickShowsWhenARequirementIsMet) {
    LiveYard yard(540, 960, 8);
    ASSERT_TRUE(yard.started);
    yard.Frames(2);
    Gameplay::BuildArea* site = Manager().paintBuildArea.Get();
    ASSERT_NE(site, nullptr);
    Gameplay::UI::UIBuild* panel = site->Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->fillRing.Get(), nullptr);
    ASSERT_EQ(panel->Tiles().size(), 2u);
    int total = 0;
    for (const auto& requirement : site->itemRequirements)
        total += requirement->count;
    ASSERT_GT(total, 2);
    EXPECT_EQ(panel->Fill(), 0.0f);
    int landed = 0;
    const auto& first = site->itemRequirements.front();
    Gameplay::UI::UIItem* firstTile = panel->Tiles().front().Get();
    Gameplay::UI::UIItem* secondTile = panel->Tiles().back().Get();
    ASSERT_TRUE(firstTile && secondTile && firstTile->tickObject && secondTile->tickObject);
    while (first->count > 0) {
        EXPECT_FALSE(firstTile->tickObject->ActiveSelf());
        --first->count;
        ++first->completed;
        ++landed;
        panel->Refresh(first->type);
        EXPECT_FLOAT_EQ(panel->Fill(), static_cast<float>(landed) / static_cast<float>(total));
        EXPECT_FLOAT_EQ(panel->fillRing->Progress(), panel->Fill());
    }
    EXPECT_TRUE(firstTile->IsMet());
    EXPECT_TRUE(firstTile->tickObject->ActiveSelf());
    EXPECT_FALSE(firstTile->textObject->GetObject().ActiveSelf());
    EXPECT_FALSE(secondTile->tickObject->ActiveSelf());
    EXPECT_TRUE(secondTile->textObject->GetObject().ActiveSelf());
    EXPECT_NE(secondTile->ShownText(), "0");
}

// The hint stays while the player stands or takes a step, and fades, then hides, once the
// player has walked the tuning's distance.
TEST(FeedbackTest, TheHintFadesOnceThePlayerHasWalked) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    Engine::Core::Object* hint = yard.Find("Canvas/GamePanel/Hint");
    ASSERT_NE(hint, nullptr);
    auto* fade = hint->FindComponent<Gameplay::UI::HintFade>();
    ASSERT_NE(fade, nullptr);
    yard.Frames(120);
    EXPECT_TRUE(hint->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(fade->Walked(), 0.0f);
    yard.Press({270.0f, 300.0f});
    yard.Drag({270.0f, 420.0f}, 4);
    yard.Release();
    EXPECT_TRUE(hint->ActiveInHierarchy()) << "walked " << fade->Walked();
    EXPECT_LT(fade->Walked(), Gameplay::FeedbackTuning().hintWalkDistance);
    yard.Press({270.0f, 300.0f});
    yard.Drag({270.0f, 420.0f}, 2);
    ASSERT_TRUE(yard.Until([&] { return fade->IsFading(); }, 5.0f)) << fade->Walked();
    EXPECT_GE(fade->Walked(), Gameplay::FeedbackTuning().hintWalkDistance);
    yard.Release();
    yard.Frames(2);
    EXPECT_LT(fade->Alpha(), 1.0f);
    EXPECT_TRUE(yard.Until([&] { return !hint->ActiveInHierarchy(); },
                           Gameplay::FeedbackTuning().hintFadeDuration + 0.2f));
}

// Level 1 played by the bot: the arrow bounces over the starting stack, then over the battery
// site once the player carries what it asks for, and is gone for good after the build.
TEST(FeedbackTest, TheArrowTargetsTheStackThenTheSiteAndHidesAfterTheFirstBuild) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    Engine::Core::Object* object = yard.Find("GuideArrow");
    ASSERT_NE(object, nullptr);
    auto* guide = object->FindComponent<Gameplay::GuideArrow>();
    ASSERT_NE(guide, nullptr);
    Engine::Core::Object* picture = guide->arrow.Get();
    ASSERT_NE(picture, nullptr);
    const Engine::Core::Transform& stack = yard.Find("StartingStack")->GetTransform();
    const Engine::Core::Transform& site = Manager().batteryBuildArea->GetTransform();
    const Data::FeedbackData& tuning = Gameplay::FeedbackTuning();
    yard.Frames(1);
    yard.autoplay = true;
    std::vector<Gameplay::GuideTarget> seen;
    float lowest = 1e9f, highest = -1e9f;
    const bool built = yard.Until(
        [&] {
            if (guide->IsDone()) return true;
            const Gameplay::GuideTarget target = guide->Target();
            if (seen.empty() || seen.back() != target) seen.push_back(target);
            const Engine::Core::Transform* at = target == Gameplay::GuideTarget::Collect ? &stack
                                                : target == Gameplay::GuideTarget::Build ? &site
                                                                                         : nullptr;
            EXPECT_EQ(picture->ActiveSelf(), target != Gameplay::GuideTarget::None);
            if (at) {
                const auto p = object->GetTransform().Position();
                EXPECT_NEAR(p.x, at->Position().x, 1e-4f);
                EXPECT_NEAR(p.z, at->Position().z, 1e-4f);
                lowest = std::min(lowest, p.y - at->Position().y);
                highest = std::max(highest, p.y - at->Position().y);
            }
            return false;
        },
        60.0f);
    ASSERT_TRUE(built);
    EXPECT_TRUE(Manager().batteryBuildArea->IsBuilded());
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], Gameplay::GuideTarget::Collect);
    EXPECT_EQ(seen[1], Gameplay::GuideTarget::Build);
    EXPECT_GE(lowest, tuning.arrowHeight - 1e-4f);
    EXPECT_LE(highest, tuning.arrowHeight + tuning.arrowBounceHeight + 1e-4f);
    EXPECT_GT(highest - lowest, tuning.arrowBounceHeight * 0.5f);  // it bounces
    yard.Frames(120);
    EXPECT_FALSE(picture->ActiveSelf());
    EXPECT_EQ(guide->Target(), Gameplay::GuideTarget::None);
}

// Restored progress builds the battery producer at the level's set-up: no guidance then.
TEST(FeedbackTest, TheArrowNeverShowsWhenTheLevelStartsWithItsMachineBuilt) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    Manager::GameManager::Instance()->batteryBuildArea->SetIsBuilded(true);
    yard.Frames(2);
    yard.autoplay = true;
    Engine::Core::Object* picture = yard.Find("GuideArrow/Picture");
    ASSERT_NE(picture, nullptr);
    for (int frame = 0; frame < 300; ++frame) {
        yard.Frames(1);
        ASSERT_FALSE(picture->ActiveSelf()) << frame;
    }
}

// The ground the camera can show: every flat piece the yard draws at ground level (floor, sand,
// road, path; a yard's own ice or sand pit too), as its upward triangles in the world. The
// renderer takes the fog at the vertices and blends it across each triangle, so a long piece
// with few vertices is drawn as foggy all along as its far ends.
struct Tile {
    using Triangle = std::array<Engine::Math::Vector3, 3>;
    float top = 0.0f;
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    std::vector<Triangle> triangles;
};

std::vector<Tile> GroundTiles(const LiveYard& yard) {
    std::vector<Tile> tiles;
    for (const auto& object : yard.Scene().Objects()) {
        if (object->Path().rfind("Yard/", 0) != 0 || !object->ActiveInHierarchy()) continue;
        const auto* renderer = object->FindComponent<Engine::Rendering::MeshRenderer>();
        if (!renderer || !renderer->DrawnMesh()) continue;
        const Engine::Rendering::Bounds bounds = renderer->WorldBounds();
        if (std::abs(bounds.Max().y) > 0.05f) continue;  // stands above the ground
        const Engine::Rendering::Mesh& mesh = **renderer->DrawnMesh();
        const Engine::Math::Matrix4 world = object->GetTransform().LocalToWorldMatrix();
        Tile tile{bounds.Max().y, bounds.Min().x, bounds.Max().x,
                  bounds.Min().z, bounds.Max().z, {}};
        const std::vector<std::uint32_t> indices = mesh.Triangles();
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Tile::Triangle corners;
            for (size_t k = 0; k < 3; ++k)
                corners[k] = Engine::Math::Vector3(
                    world * Engine::Math::Vector4(mesh.vertices[indices[i + k]], 1.0f));
            const auto normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
            if (glm::length(normal) > 0.0f && glm::normalize(normal).y > 0.9f)
                tile.triangles.push_back(corners);
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

// The fog the renderer draws at a ground point of a tile, blended from its triangle's corners;
// nothing when the point is off the tile.
std::optional<float> DrawnFog(const Tile& tile, const Engine::Math::Vector3& point,
                              const Engine::Math::Vector3& eye,
                              const Engine::Rendering::RenderSettings& lighting) {
    if (point.x < tile.minX || point.x > tile.maxX || point.z < tile.minZ || point.z > tile.maxZ)
        return std::nullopt;
    for (const Tile::Triangle& t : tile.triangles) {
        const float ax = t[1].x - t[0].x, az = t[1].z - t[0].z;
        const float bx = t[2].x - t[0].x, bz = t[2].z - t[0].z;
        const float px = point.x - t[0].x, pz = point.z - t[0].z;
        const float area = ax * bz - az * bx;
        if (area == 0.0f) continue;
        const float u = (px * bz - pz * bx) / area;
        const float v = (ax * pz - az * px) / area;
        if (u < -1e-4f || v < -1e-4f || u + v > 1.0001f) continue;
        const auto fogAt = [&](const Engine::Math::Vector3& corner) {
            return lighting.FogAmount(glm::distance(corner, eye));
        };
        return (1.0f - u - v) * fogAt(t[0]) + u * fogAt(t[1]) + v * fogAt(t[2]);
    }
    return std::nullopt;
}

// Where the player can stand: the corners and middle of each walkable floor of the yard.
std::vector<Engine::Math::Vector3> StandingPoints(const LiveYard& yard) {
    std::vector<Engine::Math::Vector3> points;
    for (const auto& object : yard.Scene().Objects()) {
        const auto* floor = object->FindComponent<Engine::Navigation::NavigationFloor>();
        if (!floor || !object->ActiveInHierarchy()) continue;
        const auto corners = floor->WorldCorners();  // corner 0 is the lowest, 7 the highest
        const Engine::Math::Vector3 low = corners[0];
        const Engine::Math::Vector3 high = corners[7];
        for (const float x : {low.x, (low.x + high.x) * 0.5f, high.x}) {
            for (const float z : {low.z, (low.z + high.z) * 0.5f, high.z})
                points.push_back({x, 0.0f, z});
        }
    }
    return points;
}

// The share of the screen's height, in the worst of three columns, whose rays pass over every
// tile or meet the ground where the fog drawn has taken more than half of its colour.
float SkyShare(const Engine::Rendering::Camera& camera, const std::vector<Tile>& tiles,
               const Engine::Rendering::RenderSettings& lighting) {
    const int width = camera.PixelWidth();
    const int height = camera.PixelHeight();
    const Engine::Math::Vector3 eye = camera.GetTransform().Position();
    float worst = 0.0f;
    for (const float column : {0.0f, 0.5f, 1.0f}) {
        int sky = 0;
        for (int row = 0; row < height; ++row) {
            const auto ray = camera.ScreenPointToRay(
                {column * static_cast<float>(width), static_cast<float>(row) + 0.5f});
            // The uppermost tile under the ray is the one drawn there.
            std::optional<float> fog;
            float top = -1.0f;
            if (ray.direction.y < 0.0f) {
                const auto hit = ray.GetPoint(-ray.origin.y / ray.direction.y);
                for (const Tile& tile : tiles) {
                    if (tile.top <= top) continue;
                    if (const auto drawn = DrawnFog(tile, hit, eye, lighting)) {
                        fog = drawn;
                        top = tile.top;
                    }
                }
            }
            if (!fog || *fog > 0.5f) ++sky;
        }
        worst = std::max(worst, static_cast<float>(sky) / static_cast<float>(height));
    }
    return worst;
}

// The first level of each yard in the level table, so each yard is seen under its own fog (the
// one the renderer draws with, which the yard's lighting sets when it opens), from every place
// the player can stand and along the closing ride.
TEST(FeedbackTest, SkyAndFogTakeUnderASixthOfAPortraitScreenAnywhereInEveryYard) {
    std::set<std::string> yardsSeen;
    size_t yardCount = 0;
    for (int level = 1, levels = 1; level <= levels; ++level) {
        LiveYard yard(540, 960, level);
        ASSERT_TRUE(yard.started);
        yard.Frames(2);
        levels = static_cast<int>(Manager().levels.size());
        yardCount = Manager().environmentInfos.size();
        const Models::EnvironmentInfo* environment = Manager().Environment();
        ASSERT_NE(environment, nullptr);
        ASSERT_NE(environment->environmentObject.Get(), nullptr);
        const std::string yardName = environment->environmentObject->Path();
        if (!yardsSeen.insert(yardName).second) continue;  // the same ground under the same fog
        const auto* own =
            environment->environmentObject->FindComponent<Engine::Rendering::SceneLighting>();
        ASSERT_NE(own, nullptr) << yardName;
        const Engine::Rendering::RenderSettings& lighting =
            Engine::Rendering::RenderSettings::Current();
        ASSERT_TRUE(lighting.fog) << yardName;
        EXPECT_EQ(lighting.fogStartDistance, own->fogStartDistance) << yardName;
        EXPECT_EQ(lighting.fogEndDistance, own->fogEndDistance) << yardName;
        auto* rig = Gameplay::CustomCamera::Instance();
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->camera.Get(), nullptr);
        const std::vector<Tile> tiles = GroundTiles(yard);
        ASSERT_FALSE(tiles.empty()) << yardName;
        const std::vector<Engine::Math::Vector3> points = StandingPoints(yard);
        ASSERT_FALSE(points.empty()) << yardName;
        for (const Engine::Math::Vector3& at : points) {
            rig->GetTransform().SetPosition(at);
            const float share = SkyShare(*rig->camera, tiles, lighting);
            EXPECT_LT(share, 1.0f / 6.0f)
                << "level " << level << " (" << yardName << "), player at " << at.x << ", " << at.z;
        }
        // The closing ride: the rig in its end pose follows the car in along the road and
        // stays over the spot where it waits.
        const Gameplay::LevelCompletedCar* car = Manager().levelCompletedCar.Get();
        ASSERT_NE(car, nullptr);
        rig->SetIsEnd(true);
        for (const float along : {0.0f, 0.5f, 1.0f}) {
            const Engine::Math::Vector3 at =
                car->startPosition + (car->waitPosition - car->startPosition) * along;
            rig->GetTransform().SetPosition(at);
            const float share = SkyShare(*rig->camera, tiles, lighting);
            EXPECT_LT(share, 1.0f / 6.0f)
                << "level " << level << " (" << yardName << "), ride at " << at.x << ", " << at.z;
        }
        rig->SetIsEnd(false);
    }
    EXPECT_EQ(yardsSeen.size(), yardCount);  // the levels cycle through every yard
}

// A world panel at least half on the screen ends the camera's frame whole on it, at the yard's
// corners too, where the portrait screen cuts the sites at the sides.
TEST(FeedbackTest, WorldTilesHalfOnScreenEndWhollyInsideItsEdges) {
    LiveYard yard(540, 960, 8);
    ASSERT_TRUE(yard.started);
    yard.Frames(2);
    auto* rig = Gameplay::CustomCamera::Instance();
    ASSERT_NE(rig, nullptr);
    const Engine::Rendering::Camera& camera = *rig->camera;
    std::vector<Utils::KeepOnScreen*> panels;
    for (const auto& object : yard.Scene().Objects()) {
        if (auto* keep = object->FindComponent<Utils::KeepOnScreen>()) panels.push_back(keep);
    }
    ASSERT_GE(panels.size(), 12u);
    const auto edges = [&](const Utils::KeepOnScreen& keep) {
        const Engine::Core::Transform& t = keep.GetTransform();
        const float half = keep.GetObject().FindComponent<Engine::UI::RectLayout>()->sizeDelta.x *
                           0.5f * t.LossyScale().x;
        const auto right = camera.GetTransform().Right();
        return std::pair{camera.WorldToScreenPoint(t.Position() - right * half).x,
                         camera.WorldToScreenPoint(t.Position() + right * half).x};
    };
    const float width = static_cast<float>(camera.PixelWidth());
    int moved = 0;
    for (const float x : {-11.0f, 0.0f, 11.0f}) {
        for (const float z : {-17.0f, 0.0f, 17.0f}) {
            rig->GetTransform().SetPosition({x, 0.0f, z});
            for (Utils::KeepOnScreen* keep : panels) {
                if (!keep->GetObject().ActiveInHierarchy()) continue;
                keep->OnAfterFrame();  // put back where the scene has it, then fitted
                const float shift = keep->Shift();
                auto [left, right] = edges(*keep);
                const float before = left - shift;  // where it was before the fit
                const float visible = std::min(right - shift, width) - std::max(before, 0.0f);
                if (visible < (right - left) * 0.5f) continue;
                if (shift != 0.0f) ++moved;
                EXPECT_GE(left, 0.0f) << keep->GetObject().Path() << " at " << x << ", " << z;
                EXPECT_LE(right, width) << keep->GetObject().Path() << " at " << x << ", " << z;
            }
        }
    }
    EXPECT_GT(moved, 0);  // the corners do cut some panels
}

// The water producer's belt runs while it makes an item and stands while it is idle.
TEST(FeedbackTest, ABeltRunsOnlyWhileItsMachineWorks) {
    LiveYard yard(540, 960, 8);
    ASSERT_TRUE(yard.started);
    yard.Frames(2);
    Gameplay::BuildArea* site = Manager().waterBuildArea.Get();
    ASSERT_NE(site, nullptr);
    site->SetIsBuilded(true);
    Engine::Core::Object* cleat = nullptr;
    for (const auto& object : yard.Scene().Objects()) {
        if (object->Path().rfind("WaterProducer/Machine/Belt/", 0) == 0) cleat = object.get();
    }
    ASSERT_NE(cleat, nullptr);
    auto* motion = cleat->FindComponent<Gameplay::WorkMotion>();
    ASSERT_NE(motion, nullptr);
    Gameplay::Base::Producer* machine = motion->producer.Get();
    ASSERT_NE(machine, nullptr);
    yard.Frames(2);
    ASSERT_EQ(machine->ProduceTime(), 0.0f);  // nothing to turn into water yet
    const auto idle = cleat->GetTransform().LocalPosition();
    yard.Frames(30);
    EXPECT_EQ(cleat->GetTransform().LocalPosition(), idle);
    for (int i = 0; i < 3; ++i)
        machine->inputStackArea->CreateItem(Definitions::ItemType::Battery);
    ASSERT_TRUE(yard.Until([&] { return machine->ProduceTime() > 0.0f; }, 5.0f));
    const float travel = motion->Travel();
    yard.Frames(10);
    ASSERT_GT(machine->ProduceTime(), 0.0f);
    EXPECT_NE(motion->Travel(), travel);
    EXPECT_NE(cleat->GetTransform().LocalPosition(), idle);
}

// A bicycle station's back wheel, the one the trainer holds, stands while its worker walks up,
// turns about its axle the way the pedals do while he rides, and stands again once he has got
// off; its front wheel rests on the trainer's block and never turns; on every station.
TEST(FeedbackTest, AStationsBackWheelTurnsOnlyWhileItsRiderPedals) {
    LiveYard yard(540, 960, 8);
    ASSERT_TRUE(yard.started);
    yard.Frames(2);
    struct Station {
        Gameplay::Supports::BicycleSupport* support;
        Engine::Core::Object* rider;
        Engine::Core::Transform* crank;
        Engine::Core::Transform* wheel;  // the back one, driven through the trainer
        Engine::Core::Transform* front;
    };
    std::vector<Station> stations;
    for (const auto& ref : Manager().bicycleSupports) {
        ASSERT_TRUE(ref);
        const std::string root = ref->GetObject().Path();
        Station station{ref.Get(), ref->idleWorkerActor.Get(), nullptr, nullptr, nullptr};
        ASSERT_NE(station.rider, nullptr) << root;
        Engine::Core::Object* crank = yard.Find(root + "/Rider/Pedals/Crank");
        ASSERT_NE(crank, nullptr);
        station.crank = &crank->GetTransform();
        Engine::Core::Object* wheel = yard.Find(root + "/Model/BackWheel");
        ASSERT_NE(wheel, nullptr);
        const auto* motion = wheel->FindComponent<Gameplay::WorkMotion>();
        ASSERT_NE(motion, nullptr) << wheel->Path();
        EXPECT_EQ(motion->driver.Get(), station.rider) << wheel->Path();
        station.wheel = &wheel->GetTransform();
        Engine::Core::Object* front = yard.Find(root + "/Model/FrontWheel");
        ASSERT_NE(front, nullptr) << root;
        station.front = &front->GetTransform();
        ASSERT_NE(ref->ParentBuildArea(), nullptr) << root;
        stations.push_back(station);
    }
    ASSERT_FALSE(stations.empty());
    for (const Station& station : stations)
        station.support->ParentBuildArea()->SetIsBuilded(true);

    struct Pose {
        Engine::Math::Quaternion rotation;
        Engine::Math::Vector3 position, axle, up;
    };
    const auto pose = [](const Engine::Core::Transform& t) {
        return Pose{t.Rotation(), t.Position(), t.Right(), t.Up()};
    };
    const auto standsFor = [&](const int frames, const char* when) {
        std::vector<Pose> backs, fronts;
        for (const Station& station : stations) {
            backs.push_back(pose(*station.wheel));
            fronts.push_back(pose(*station.front));
        }
        yard.Frames(frames);
        for (size_t i = 0; i < stations.size(); ++i) {
            EXPECT_EQ(stations[i].wheel->Rotation(), backs[i].rotation)
                << stations[i].wheel->GetObject().Path() << " " << when;
            EXPECT_EQ(stations[i].front->Rotation(), fronts[i].rotation)
                << stations[i].front->GetObject().Path() << " " << when;
        }
    };

    yard.Frames(1);
    for (const Station& station : stations) {
        ASSERT_FALSE(station.support->IsActive());
        ASSERT_FALSE(station.rider->ActiveInHierarchy());
        for (const Engine::Core::Transform* wheel : {station.wheel, station.front})
            ASSERT_TRUE(wheel->GetObject().ActiveInHierarchy()) << wheel->GetObject().Path();
    }
    standsFor(30, "while the worker walks up");

    const auto allRiding = [&] {
        for (const Station& station : stations) {
            if (!station.support->IsActive()) return false;
        }
        return true;
    };
    ASSERT_TRUE(yard.Until(allRiding, 30.0f)) << "a worker never arrived";
    std::vector<Pose> cranks0, wheels0, fronts0;
    for (const Station& station : stations) {
        cranks0.push_back(pose(*station.crank));
        wheels0.push_back(pose(*station.wheel));
        fronts0.push_back(pose(*station.front));
    }
    yard.Frames(10);  // a sixth of a second: well under half a turn of pedals or wheel
    for (size_t i = 0; i < stations.size(); ++i) {
        const Station& station = stations[i];
        ASSERT_TRUE(station.rider->ActiveInHierarchy());
        const Engine::Math::Vector3 pedalTurn = glm::cross(cranks0[i].up, station.crank->Up());
        ASSERT_GT(glm::length(pedalTurn), 0.1f) << "the pedals of station " << i << " stand";
        const Pose& was = wheels0[i];
        const Pose now = pose(*station.wheel);
        const std::string path = station.wheel->GetObject().Path();
        EXPECT_GT(Engine::Math::Angle(was.rotation, now.rotation), 20.0f) << path;
        EXPECT_LT(glm::distance(was.position, now.position), 1e-5f) << path;
        EXPECT_GT(glm::dot(was.axle, now.axle), 0.9999f) << path << ": off its axle";
        const Engine::Math::Vector3 wheelTurn = glm::cross(was.up, now.up);
        EXPECT_GT(glm::dot(glm::normalize(wheelTurn), glm::normalize(pedalTurn)), 0.99f)
            << path << " turns against the pedals";
        EXPECT_EQ(station.front->Rotation(), fronts0[i].rotation)
            << station.front->GetObject().Path() << " turns on the trainer's block";
    }

    // Off the bike, as at the level's end when the riders walk to the car: the wheel stops.
    for (const Station& station : stations)
        station.rider->SetActive(false);
    standsFor(30, "once the rider is off");
}

}  // namespace
}  // namespace Brightyard::App
