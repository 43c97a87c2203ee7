#include "Brightyard/Utils/RopeController.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/LineRenderer.h"

namespace Brightyard::Utils {
namespace {

using Engine::Math::Vector3;
using Engine::Platform::LogCapture;
using Engine::Platform::LogLevel;

constexpr float kStep = 0.02f;  // one physics step per frame

class RopeControllerTest : public ::testing::Test {
protected:
    // The length report comes every frame; captures still read it.
    void SetUp() override { Engine::Platform::Log::SetConsole(false); }
    void TearDown() override { Engine::Platform::Log::SetConsole(true); }

    // A rope from an anchor at (0, 10, 0) with a weight of `mass` (none: no rigid body).
    RopeController& MakeRope(const float mass = 1.0f, const bool withAnchor = true) {
        anchor = &scene.CreateObject("Anchor").GetTransform();
        anchor->SetPosition({0.0f, 10.0f, 0.0f});
        Engine::Core::Object& hanging = scene.CreateObject("Weight");
        weight = &hanging.GetTransform();
        if (mass > 0.0f) {
            auto& body = hanging.AttachComponent<Engine::Physics::Rigidbody>();
            body.isKinematic = true;
            body.mass = mass;
        }
        Engine::Core::Object& object = scene.CreateObject("Rope");
        line = &object.AttachComponent<Engine::Rendering::LineRenderer>();
        RopeController& rope = object.AttachComponent<RopeController>();
        if (withAnchor) rope.whatTheRopeIsConnectedTo = anchor;
        rope.whatIsHangingFromTheRope = weight;
        return rope;
    }
    void Run(const float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i)
            runtime.Frame(kStep);
    }

    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    Engine::Core::Transform* anchor = nullptr;
    Engine::Core::Transform* weight = nullptr;
    Engine::Rendering::LineRenderer* line = nullptr;
};

TEST_F(RopeControllerTest, StartsAsAStraightChainBelowTheAnchorWithTheWeightFacingUp) {
    RopeController& rope = MakeRope();
    runtime.Frame(0.001f);  // start and draw, before any physics step
    ASSERT_EQ(rope.allRopeSections.size(), 7u);
    ASSERT_EQ(line->PositionCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(line->GetPosition(i), Vector3(0.0f, 4.0f + static_cast<float>(i), 0.0f)) << i;
        EXPECT_EQ(rope.allRopeSections[i].vel, Vector3(0.0f));
    }
    EXPECT_EQ(line->startWidth, 0.2f);
    EXPECT_EQ(line->endWidth, 0.2f);
    EXPECT_EQ(weight->Position(), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_NEAR(glm::dot(weight->Forward(), Engine::Math::Up), 1.0f, 1e-5f);
}

TEST_F(RopeControllerTest, OneStepIsTheTrapezoidOfTwoAccelerations) {
    // A top and one free section at rest length: the first acceleration is gravity alone, the
    // second sees the spring's damping and the drag of the predicted velocity.
    RopeController& rope = MakeRope(0.0f);
    runtime.Frame(0.001f);
    rope.allRopeSections = {RopeSection(Vector3(0.0f, 9.0f, 0.0f)),
                            RopeSection(Vector3(0.0f, 10.0f, 0.0f))};
    rope.Step(kStep);
    const float v = 9.81f * kStep;                                      // predicted speed, down
    const float a1 = (2.0f * v - 0.2f * 9.81f + 0.05f * v * v) / 0.2f;  // damping 2 x v x 1 / 1
    EXPECT_NEAR(rope.allRopeSections[0].pos.y, 9.0f - 0.5f * v * kStep, 1e-6f);
    EXPECT_NEAR(rope.allRopeSections[0].vel.y, 0.5f * (-9.81f + a1) * kStep, 1e-5f);
    EXPECT_EQ(rope.allRopeSections[1].pos, Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(rope.allRopeSections[1].vel, Vector3(0.0f));
}

TEST_F(RopeControllerTest, AOneKiloWeightStretchesEverySpringToTheLimitAndTheReportSettles) {
    RopeController& rope = MakeRope(1.0f);
    LogCapture log;
    Run(1.5f);
    for (size_t i = 1; i < rope.allRopeSections.size(); ++i) {
        EXPECT_NEAR(glm::distance(rope.allRopeSections[i].pos, rope.allRopeSections[i - 1].pos),
                    1.1f, 1e-4f)
            << i;
    }
    // The stretch pass holds the positions; the weight keeps falling in velocity only.
    EXPECT_LT(rope.allRopeSections[0].vel.y, -1.0f);
    EXPECT_NEAR(weight->Position().y, 10.0f - 6.6f, 1e-3f);

    ASSERT_FALSE(log.Lines().empty());
    const LogCapture::Line& last = log.Lines().back();
    EXPECT_EQ(last.level, LogLevel::Info);
    const std::string prefix = "Wanted: 6 Actual: ";
    ASSERT_EQ(last.text.rfind(prefix, 0), 0u) << last.text;
    EXPECT_NEAR(std::stof(last.text.substr(prefix.size())), 6.6f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Info, "Wanted: "), 75u);  // one line a frame
}

TEST_F(RopeControllerTest, TheStretchPassPutsEachSegmentBackWithinItsLimitsFromTheTopDown) {
    RopeController& rope = MakeRope();
    runtime.Frame(0.001f);
    struct Case {
        const char* name;
        Vector3 lower;  // the lower section; the top sits at (0, 10, 0)
        Vector3 corrected;
    };
    const Case cases[] = {
        {"compressed to 0.5", {0, 9.5f, 0}, {0, 9.1f, 0}},
        {"stretched to 2", {0, 8, 0}, {0, 8.9f, 0}},
        {"slanted, stretched to 2", {0, 10 - 1.6f, 1.2f}, {0, 10 - 0.88f, 0.66f}},
        {"within the limits", {0, 9.05f, 0}, {0, 9.05f, 0}},
        {"on the top itself", {0, 10, 0}, {0, 9.1f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rope.allRopeSections = {RopeSection(c.lower), RopeSection(Vector3(0, 10, 0))};
        rope.LimitStretch();
        EXPECT_NEAR(rope.allRopeSections[0].pos.y, c.corrected.y, 1e-5f);
        EXPECT_NEAR(rope.allRopeSections[0].pos.z, c.corrected.z, 1e-5f);
        EXPECT_EQ(rope.allRopeSections[1].pos, Vector3(0, 10, 0));
        const Vector3 once = rope.allRopeSections[0].pos;
        rope.LimitStretch();
        EXPECT_EQ(rope.allRopeSections[0].pos, once);  // the second pass finds nothing
    }

    // Down a chain, each correction moves only the lower section, so the ones above hold.
    rope.allRopeSections = {RopeSection(Vector3(0, 7.5f, 0)), RopeSection(Vector3(0, 7, 0)),
                            RopeSection(Vector3(0, 10, 0))};
    rope.LimitStretch();
    EXPECT_NEAR(rope.allRopeSections[1].pos.y, 8.9f, 1e-5f);
    EXPECT_NEAR(rope.allRopeSections[0].pos.y, 8.9f - 1.1f, 1e-5f);  // measured from the moved one
}

TEST_F(RopeControllerTest, TheChainSwingsBehindAnAnchorMovingSideways) {
    RopeController& rope = MakeRope();
    Run(1.0f);
    for (int i = 0; i < 25; ++i) {
        anchor->Translate({0.1f, 0.0f, 0.0f});
        runtime.Frame(kStep);
        EXPECT_EQ(rope.allRopeSections.back().pos, anchor->Position());
    }
    EXPECT_LT(rope.allRopeSections[0].pos.x, anchor->Position().x - 0.5f);
    EXPECT_GT(rope.allRopeSections[0].pos.x, 0.0f);
    EXPECT_EQ(weight->Position(), rope.allRopeSections[0].pos);
}

TEST_F(RopeControllerTest, EverySectionStaysInLimitWhileTheAnchorMovesBetweenPhysicsSteps) {
    // Frames four times as often as physics steps, the anchor moving in each: the frames
    // without a step pin the top where the anchor is now, and no section may go past its limit.
    RopeController& rope = MakeRope(1.0f);
    Run(1.5f);  // every spring at the limit
    LogCapture log;
    for (int i = 0; i < 80; ++i) {
        anchor->Translate({0.03f, 0.0f, 0.0f});
        runtime.Frame(kStep / 4.0f);
        ASSERT_EQ(rope.allRopeSections.back().pos, anchor->Position()) << "frame " << i;
        for (size_t s = 1; s < rope.allRopeSections.size(); ++s) {
            const float length =
                glm::distance(rope.allRopeSections[s].pos, rope.allRopeSections[s - 1].pos);
            ASSERT_LE(length, 1.1f + 1e-5f) << "frame " << i << ", section " << s;
            ASSERT_GE(length, 0.9f - 1e-5f) << "frame " << i << ", section " << s;
        }
        ASSERT_LE(rope.ActualLength(), 6.6f + 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(weight->Position(), rope.allRopeSections[0].pos);
    // The report reads what the line shows: never more than the limits allow.
    const std::string prefix = "Wanted: 6 Actual: ";
    for (const LogCapture::Line& line : log.Lines()) {
        if (line.text.rfind(prefix, 0) != 0) continue;
        EXPECT_LE(std::stof(line.text.substr(prefix.size())), 6.6f + 1e-4f) << line.text;
    }
}

TEST_F(RopeControllerTest, MissingSceneReferencesAreReportedAndLeaveItQuiet) {
    LogCapture log;
    RopeController& idle = MakeRope(1.0f, false);
    Run(0.1f);
    EXPECT_TRUE(idle.allRopeSections.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "whatTheRopeIsConnectedTo is not set"));
    EXPECT_EQ(log.Count(LogLevel::Info, "Wanted: "), 0u);

    RopeController& light = MakeRope(0.0f);
    Run(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no Rigidbody"));
    // Without the weight's mass the sections alone still stretch the springs past rest.
    EXPECT_GT(light.ActualLength(), 6.0f);
    EXPECT_LT(light.ActualLength(), 6.6f + 1e-4f);
}

}  // namespace
}  // namespace Brightyard::Utils
