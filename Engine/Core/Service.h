#pragma once
// A server that works at fixed points of the frame beside the components: physics,
// navigation, tweens, animation, particles, rendering. Services run in the order they
// were added to the runtime, within each hook.
namespace Engine::Core {

class Scene;

class Service {
public:
    virtual ~Service() = default;
    // After a scene is built and created, before its first frame (navigation meshes, ...).
    virtual void SceneLoaded(Scene& /*scene*/) {}
    // Before a scene's objects are destroyed.
    virtual void SceneUnloading(Scene& /*scene*/) {}
    // Once per physics step, after every OnPhysicsStep: simulate, then report triggers.
    virtual void PhysicsStep(float /*step*/) {}
    // After OnFrame and routines: tweens, agents, animation, in that order of adding.
    virtual void Animate(float /*deltaTime*/) {}
    // After OnAfterFrame: particles simulate and report hits.
    virtual void Simulate(float /*deltaTime*/) {}
    virtual void Render() {}
    // The game stopped (true) or goes on (false); sent once per change, after the components'
    // OnAppPause.
    virtual void GamePaused(bool /*paused*/) {}
    // Instead of the physics steps, Animate and Simulate, in a frame of a stopped game: what
    // still answers the player (the pause panel's buttons).
    virtual void PausedFrame() {}
};

}  // namespace Engine::Core
