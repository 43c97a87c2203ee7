#pragma once
// The navigation server, on Recast, Detour and DetourCrowd. At scene load it builds one
// navigation mesh from the active NavigationFloor objects. Every NavigationObstacle box, shown
// or hidden, is cut into it as a footprint of its own, grown by `settings.agentRadius`, that
// blocks while its obstacle is shown and enabled: a machine that appears in play closes its
// ground at once, without a rebuild, and an agent standing there is put on the nearest clear
// point. Each frame (Animate) it moves the agents. Build() may be called again to rebuild
// from the live scene.
#include <memory>
#include <span>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Navigation/NavigationPoint.h"

namespace Engine::Navigation {

class NavigationAgent;
class NavigationObstacle;

struct NavMeshSettings {
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    int maxAgents = 128;
};

class NavigationWorld : public Core::Service {
public:
    explicit NavigationWorld(NavMeshSettings settings = {});
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    void SceneLoaded(Core::Scene& scene) override;
    void SceneUnloading(Core::Scene& scene) override;
    void PhysicsStep(float step) override;
    void Animate(float deltaTime) override;

    // Builds the mesh from the scene's markers; false (mesh cleared) when there is no floor.
    bool Build(const Core::Scene& scene);
    void Clear();
    bool HasNavMesh() const;
    const NavMeshSettings& Settings() const { return _settings; }

    bool NearestPoint(const Math::Vector3& position, float maxDistance, int areaMask,
                      NavigationPoint& hit) const;
    // See NavMesh::CalculatePath.
    int CalculatePath(const Math::Vector3& from, const Math::Vector3& to,
                      std::span<Math::Vector3> corners) const;

    // Closes or opens an obstacle's footprint; its component calls it when shown or hidden.
    void SetObstacleBlocking(const NavigationObstacle& obstacle, bool blocking);
    bool IsObstacleBlocking(const NavigationObstacle& obstacle) const;

    // Membership and requests, called by the agents.
    void Add(NavigationAgent& agent);
    void Remove(NavigationAgent& agent);
    bool RequestDestination(NavigationAgent& agent);
    bool Warp(NavigationAgent& agent, const Math::Vector3& position);
    float RemainingDistance(const NavigationAgent& agent) const;
    bool PathPending(const NavigationAgent& agent) const;

private:
    struct Detour;

    // The last stage of Build: Detour's mesh on `data` (which it takes), its queries and crowd;
    // null (logged) when one of them fails.
    static std::unique_ptr<Detour> StartDetour(unsigned char* data, int dataSize,
                                               const NavMeshSettings& settings);

    void Join(NavigationAgent& agent);
    void Leave(NavigationAgent& agent);
    void SendParameters(NavigationAgent& agent, bool force);
    void Steer(NavigationAgent& agent);
    void Settle(NavigationAgent& agent, float deltaTime);

    // An obstacle's footprint: the mesh area that holds its polygons.
    struct Footprint {
        Core::Ref<NavigationObstacle> obstacle;
        unsigned char area;
        bool blocking;
    };
    void ApplyBlocking(const Footprint& footprint);

    NavMeshSettings _settings;
    std::unique_ptr<Detour> _detour;
    std::vector<NavigationAgent*> _agents;
    std::vector<Footprint> _footprints;
};

}  // namespace Engine::Navigation
