#pragma once
// A rope hanging from an attachment: a chain of point masses joined by damped springs, moved by
// Heun's method every physics step and kept within 0.9 to 1.1 of its rest length per segment.
// The top section follows the attachment exactly; the hanging object rides the lowest section,
// adds its rigid body's mass to it and faces up the rope; the object's line draws the chain.
// Every frame the rope logs its wanted and actual length.
#include <span>
#include <vector>

#include "Brightyard/Utils/RopeSection.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Physics {
class Rigidbody;
}
namespace Engine::Rendering {
class LineRenderer;
}

namespace Brightyard::Utils {

class RopeController : public Engine::Core::Component {
public:
    Engine::Core::Ref<Engine::Core::Transform> whatTheRopeIsConnectedTo;
    Engine::Core::Ref<Engine::Core::Transform> whatIsHangingFromTheRope;
    // Index 0 is the hanging end, the last index the pinned top.
    std::vector<RopeSection> allRopeSections;
    float kRope = 40.0f;
    float dRope = 2.0f;
    float aRope = 0.05f;
    float mRopeSection = 0.2f;

    static constexpr int kSectionCount = 7;
    static constexpr float kLineWidth = 0.2f;
    static constexpr float kMaxStretch = 1.1f;
    static constexpr float kMinStretch = 0.9f;
    static const Engine::Math::Vector3 kGravity;

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    // One physics step of `dt` seconds: pin the top, integrate, limit the stretch twice.
    void Step(float dt);
    // One maximum-stretch pass from the top down; positions only.
    void LimitStretch();
    float RopeSectionLength() const { return ropeSectionLength; }
    float WantedLength() const;
    float ActualLength() const;

    static void Declare(Engine::Data::TypeDeclaration<RopeController>& type);

private:
    void Accelerations(std::span<const RopeSection> chain, std::span<Engine::Math::Vector3> out);
    float HangingMass() const;
    // Scratch sized to the chain; resized only when the chain's length changes.
    void FitScratch();

    Engine::Core::Ref<Engine::Rendering::LineRenderer> lineRenderer;
    float ropeSectionLength = 1.0f;
    Engine::Core::Ref<Engine::Physics::Rigidbody> _hangingBody;
    std::vector<RopeSection> _predicted;
    std::vector<Engine::Math::Vector3> _springForces;
    std::vector<Engine::Math::Vector3> _a0;
    std::vector<Engine::Math::Vector3> _a1;
};

}  // namespace Brightyard::Utils
