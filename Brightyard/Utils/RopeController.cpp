/*
 * Simulates a hanging chain of point masses. OnStart builds the chain straight down from the
 * attachment; each physics step pins the top, computes accelerations twice for Heun's method and
 * then limits segment lengths; each frame pins the top again, draws the chain and places the
 * hanging object. The chain list is the shared state: while it is empty, as when no attachment was
 * set at start, Step and OnFrame return at once. The scratch buffers must match its length before
 * Accelerations runs.
 */
#include "Brightyard/Utils/RopeController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/LineRenderer.h"

namespace Brightyard::Utils {

using Engine::Math::Vector3;
using Engine::Platform::Log;

const Vector3 RopeController::kGravity{0.0f, -9.81f, 0.0f};

namespace {

// Shorter than this, a segment has no direction of its own.
constexpr float kDegenerateLength = 1e-6f;

}  // namespace

void RopeController::OnStart() {
    lineRenderer = GetObject().FindComponent<Engine::Rendering::LineRenderer>();
    if (!lineRenderer)
        Log::Error("RopeController {}: no LineRenderer to draw with", GetObject().Path());
    // Section mass is a divisor in Accelerations, so it must not be zero.
    if (mRopeSection <= 0.0f) {
        Log::Error("RopeController {}: mRopeSection must be above 0 (got {}); using 0.2",
                   GetObject().Path(), mRopeSection);
        mRopeSection = 0.2f;
    }
    if (whatIsHangingFromTheRope) {
        _hangingBody =
            whatIsHangingFromTheRope->GetObject().FindComponent<Engine::Physics::Rigidbody>();
        if (!_hangingBody)
            Log::Error(
                "RopeController {}: the hanging object {} has no Rigidbody; it weighs nothing",
                GetObject().Path(), whatIsHangingFromTheRope->GetObject().Path());
    }
    if (!whatTheRopeIsConnectedTo) {
        Log::Error("RopeController {}: whatTheRopeIsConnectedTo is not set; the rope stays idle",
                   GetObject().Path());
        return;
    }
    const Vector3 top = whatTheRopeIsConnectedTo->Position();
    // Counting k down puts the lowest section first: with 7 sections of length 1, index 0 starts 6
    // units below the attachment and index 6 on it.
    for (int k = kSectionCount - 1; k >= 0; --k)
        allRopeSections.emplace_back(top - Vector3(0.0f, k * ropeSectionLength, 0.0f));
    FitScratch();
}

void RopeController::OnPhysicsStep() {
    Step(Engine::Core::Time::DeltaTime());
}

// Step calls this too, because allRopeSections is public and may change length between steps.
// There is one spring fewer than sections, and the check for n > 0 keeps the unsigned n - 1 from
// wrapping.
void RopeController::FitScratch() {
    const size_t n = allRopeSections.size();
    if (_predicted.size() == n) return;
    _predicted.resize(n);
    _a0.resize(n);
    _a1.resize(n);
    _springForces.resize(n > 0 ? n - 1 : 0);
}

float RopeController::HangingMass() const {
    const Engine::Physics::Rigidbody* body = _hangingBody.Get();
    return body ? body->mass : 0.0f;
}

// Computes each spring's force once and applies it to both its ends with opposite signs. `out`
// needs at least as many elements as the chain; _springForces is overwritten on each call.
void RopeController::Accelerations(const std::span<const RopeSection> chain,
                                   const std::span<Vector3> out) {
    const size_t n = chain.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector3 d = chain[i + 1].pos - chain[i].pos;
        const float length = glm::length(d);
        if (length < kDegenerateLength) {
            _springForces[i] = Vector3{0.0f};
            continue;
        }
        // Stretch plus damping along the segment: at kRope 40, a still segment of length 1.05 with
        // rest length 1 pulls with 40 * 0.05 = 2. A still segment shorter than its rest length
        // gives a negative tension and pushes its ends apart.
        const float tension = kRope * (length - ropeSectionLength) +
                              dRope * glm::dot(chain[i + 1].vel - chain[i].vel, d) / length;
        _springForces[i] = d * (tension / length);
    }
    for (size_t j = 0; j + 1 < n; ++j) {
        // Spring j pulls section j towards the one above; the spring below pulls the other way,
        // hence the minus sign. Section 0 has none below.
        Vector3 force = _springForces[j];
        if (j > 0) force -= _springForces[j - 1];
        const float mass = mRopeSection + (j == 0 ? HangingMass() : 0.0f);
        const Vector3& v = chain[j].vel;
        // aRope |v|^2 along v is aRope |v| v; zero for a still section.
        const Vector3 drag = aRope * glm::length(v) * v;
        out[j] = (force + mass * kGravity - drag) / mass;
    }
    if (n > 0) out[n - 1] = Vector3{0.0f};
}

void RopeController::Step(const float dt) {
    if (allRopeSections.empty()) return;
    FitScratch();
    const size_t top = allRopeSections.size() - 1;
    if (whatTheRopeIsConnectedTo) allRopeSections[top].pos = whatTheRopeIsConnectedTo->Position();

    // Heun's method: _a0 at the current state gives an Euler guess in _predicted, _a1 is taken at
    // that guess, and the two are averaged.
    Accelerations(allRopeSections, _a0);
    for (size_t i = 0; i < top; ++i) {
        _predicted[i].pos = allRopeSections[i].pos + allRopeSections[i].vel * dt;
        _predicted[i].vel = allRopeSections[i].vel + _a0[i] * dt;
    }
    _predicted[top] = allRopeSections[top];
    Accelerations(_predicted, _a1);
    for (size_t i = 0; i < top; ++i) {
        RopeSection& section = allRopeSections[i];
        // Position must be advanced before velocity, since the average needs the velocity from the
        // step's start.
        section.pos += 0.5f * (section.vel + _predicted[i].vel) * dt;
        section.vel += 0.5f * (_a0[i] + _a1[i]) * dt;
    }
    LimitStretch();
    LimitStretch();
}

void RopeController::LimitStretch() {
    const float longest = kMaxStretch * ropeSectionLength;
    const float shortest = kMinStretch * ropeSectionLength;
    // Going down from the pinned top, each section is moved relative to one already settled; the
    // upward order would let a later move undo an earlier correction. With rest length 1, a
    // segment of 1.3 has its lower end raised by 0.2.
    for (size_t a = allRopeSections.size(); a-- > 1;) {
        const Vector3 d = allRopeSections[a].pos - allRopeSections[a - 1].pos;
        const float length = glm::length(d);
        // Two sections on one spot: the lower one goes straight down.
        const Vector3 up = length < kDegenerateLength ? Engine::Math::Up : d / length;
        Vector3& lower = allRopeSections[a - 1].pos;
        if (length > longest) {
            lower += up * (length - longest);
        } else if (length < shortest) {
            lower -= up * (shortest - length);
        }
    }
}

float RopeController::WantedLength() const {
    const size_t n = allRopeSections.size();
    return n > 0 ? ropeSectionLength * static_cast<float>(n - 1) : 0.0f;
}

float RopeController::ActualLength() const {
    float sum = 0.0f;
    for (size_t i = 1; i < allRopeSections.size(); ++i)
        sum += glm::length(allRopeSections[i].pos - allRopeSections[i - 1].pos);
    return sum;
}

void RopeController::OnFrame() {
    const size_t n = allRopeSections.size();
    // Two sections are the minimum, because the hanging object sits at section 0 and looks at
    // section 1.
    if (n < 2) return;
    // Drawn where the attachment is now, not where the last physics step found it. An
    // attachment that moved since then (frames come more often than physics steps) would
    // stretch the top section past its limit, so the stretch pass follows the pin.
    if (whatTheRopeIsConnectedTo) {
        allRopeSections[n - 1].pos = whatTheRopeIsConnectedTo->Position();
        LimitStretch();
    }
    if (Engine::Rendering::LineRenderer* line = lineRenderer.Get()) {
        line->startWidth = kLineWidth;
        line->endWidth = kLineWidth;
        line->SetPositionCount(static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            line->SetPosition(static_cast<int>(i), allRopeSections[i].pos);
    }
    // Formatted on the stack: the report runs every frame.
    char report[96];
    const auto written = fmt::format_to_n(report, sizeof report, "Wanted: {} Actual: {}",
                                          WantedLength(), ActualLength());
    // format_to_n reports the full untruncated length, which may exceed the buffer, so the length
    // passed to the log is capped.
    Log::Write(Engine::Platform::LogLevel::Info, {report, std::min(written.size, sizeof report)});
    if (Engine::Core::Transform* hanging = whatIsHangingFromTheRope.Get()) {
        hanging->SetPosition(allRopeSections[0].pos);
        hanging->LookAt(allRopeSections[1].pos);
    }
}

void RopeController::Declare(Engine::Data::TypeDeclaration<RopeController>& type) {
    type.Field("whatTheRopeIsConnectedTo", &RopeController::whatTheRopeIsConnectedTo)
        .Field("whatIsHangingFromTheRope", &RopeController::whatIsHangingFromTheRope)
        .Field("kRope", &RopeController::kRope)
        .Field("dRope", &RopeController::dRope)
        .Field("aRope", &RopeController::aRope)
        .Field("mRopeSection", &RopeController::mRopeSection)
        .State("allRopeSections", &RopeController::allRopeSections)
        .State("lineRenderer", &RopeController::lineRenderer)
        .State("ropeSectionLength", &RopeController::ropeSectionLength);
}

}  // namespace Brightyard::Utils

ENGINE_COMPONENT(Brightyard::Utils::RopeController);
