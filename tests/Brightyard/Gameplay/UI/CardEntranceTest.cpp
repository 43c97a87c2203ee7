// The level-completed card's arrival: from its start pose into its resting one along its curve,
// again on every showing, with the confetti burst played each time.
#include "Brightyard/Gameplay/UI/CardEntrance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/TweenManager.h"

namespace {

using Brightyard::Gameplay::UI::CardEntrance;
using Engine::Math::Vector3;

// The card sits under a hidden panel and the confetti on a separate, hidden object, so a test
// starts an entrance just by activating the panel and then steps frames.
class CardEntranceTest : public ::testing::Test {
protected:
    // With kOffset added, the start pose is y = 900, and the entrance brings the card down by 200
    // to this position.
    const Vector3 kRest{0.0f, 700.0f, 0.0f};
    const Vector3 kOffset{0.0f, 200.0f, 0.0f};
    static constexpr float kDuration = 0.5f;
    static constexpr int kPieces = 20;

    void SetUp() override {
        Engine::Core::Object& panelObject = scene.CreateObject("Panel");
        // Switched off before the card is put under it, so the card's settings are complete before
        // its first showing.
        panelObject.SetActive(false);
        panel = &panelObject;
        Engine::Core::Object& cardObject = scene.CreateObject("Card", &panelObject.GetTransform());
        cardObject.GetTransform().SetLocalPosition(kRest);
        card = &cardObject.AttachComponent<CardEntrance>();
        card->duration = kDuration;
        card->startScale = 0.3f;
        card->startOffset = kOffset;
        card->ease = "OutQuad";

        Engine::Core::Object& burstObject = scene.CreateObject("Confetti");
        burstObject.SetActive(false);
        confetti = &burstObject.AttachComponent<Engine::Particles::ParticleSystem>();
        confetti->playOnCreate = false;  // the card, not the showing, starts it
        confetti->looping = false;
        confetti->duration = 0.2f;
        confetti->rateOverTime = 0.0f;
        // Longer than the 0.5 s entrance, so no piece has expired when the test counts them.
        confetti->startLifetime = 2.0f;
        // With rateOverTime at zero this burst is the sole source of pieces, which lets the count
        // be compared exactly with kPieces.
        confetti->bursts = {{0.0f, kPieces, 1, 0.01f}};
        confetti->stopAction = Engine::Particles::ParticleStopAction::Disable;
        card->confetti = confetti;
    }

    void Frame() { runtime.Frame(1.0f / 60.0f); }
    Engine::Core::Transform& Card() const { return card->GetTransform(); }

    // Declared ahead of tweens, particles and scene, whose initialisers use it: members are
    // initialised in declaration order.
    Engine::Core::Runtime runtime;
    Engine::Tween::TweenManager& tweens =
        runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
    Engine::Particles::ParticleWorld& particles =
        runtime.AddService(std::make_unique<Engine::Particles::ParticleWorld>());
    Engine::Core::Scene& scene = runtime.ActiveScene();
    Engine::Core::Object* panel = nullptr;
    CardEntrance* card = nullptr;
    Engine::Particles::ParticleSystem* confetti = nullptr;
};

TEST_F(CardEntranceTest, EachShowingEasesTheCardInFromItsStartAndBurstsTheConfetti) {
    // The second pass begins with the card at rest and at scale 1, so its first checks fail unless
    // activation puts the start pose back.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panel->SetActive(true);
        // No frame has run yet: the start pose has to be in place when SetActive returns, or the
        // card would flash at rest first.
        EXPECT_EQ(Card().LocalPosition(), kRest + kOffset);
        EXPECT_EQ(Card().LocalScale(), Vector3(0.3f));
        EXPECT_TRUE(card->Entrance().IsActive());
        EXPECT_TRUE(confetti->GetObject().ActiveSelf());
        EXPECT_TRUE(confetti->IsPlaying());

        // OutQuad never overshoots: it only ever comes closer to rest, and lands on it.
        float lastScale = Card().LocalScale().x;
        float lastHeight = Card().LocalPosition().y;
        float elapsed = 0.0f;
        // The 2 s limit ends the loop for a tween that never finishes; the duration check below
        // then fails instead of the test hanging.
        while (card->Entrance().IsActive() && elapsed < 2.0f) {
            Frame();
            elapsed += 1.0f / 60.0f;
            EXPECT_GE(Card().LocalScale().x, lastScale);
            EXPECT_LE(Card().LocalPosition().y, lastHeight);
            lastScale = Card().LocalScale().x;
            lastHeight = Card().LocalPosition().y;
        }
        // 0.5 s is 30 frames, and the tolerance allows about three frames either way.
        EXPECT_NEAR(elapsed, kDuration, 0.05f);
        EXPECT_EQ(Card().LocalPosition(), kRest);
        EXPECT_EQ(Card().LocalScale(), Vector3(1.0f));
        EXPECT_EQ(card->RestingPosition(), kRest);
        // The first burst's pieces are about half a second old when the second showing starts,
        // well within their 2 s life, so a count of 20 again means the replay did not add to them.
        EXPECT_EQ(confetti->ParticleCount(), static_cast<size_t>(kPieces));
        panel->SetActive(false);
    }
}

// The shipped curve overshoots on the way and still comes to rest exactly; a misspelt one is
// reported once and falls back to it.
TEST_F(CardEntranceTest, EveryCurveEndsAtTheRestingPose) {
    struct Case {
        std::string ease;
        bool overshoots;
        bool warns;
    };
    for (const Case& c : {Case{"OutBack", true, false}, Case{"OutQuad", false, false},
                          Case{"Bouncy", true, true}}) {
        SCOPED_TRACE(c.ease);
        // A capture per case keeps one curve's warning out of another's check.
        Engine::Platform::LogCapture log;
        card->ease = c.ease;
        panel->SetActive(true);
        float largest = 0.0f;
        // 60 frames are one second, twice the duration, so the entrance is over before the resting
        // pose is compared.
        for (int i = 0; i < 60; ++i) {
            Frame();
            largest = std::max(largest, Card().LocalScale().x);
        }
        // A curve that does not overshoot peaks at scale 1; the small margin keeps rounding from
        // counting as an overshoot.
        EXPECT_EQ(largest > 1.0001f, c.overshoots) << largest;
        EXPECT_EQ(Card().LocalPosition(), kRest);
        EXPECT_EQ(Card().LocalScale(), Vector3(1.0f));
        EXPECT_EQ(log.Contains(Engine::Platform::LogLevel::Warning, "unknown ease"), c.warns);
        panel->SetActive(false);
    }
}

}  // namespace
