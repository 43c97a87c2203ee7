#pragma once
// The small option sets of tweens: how a path is drawn between its points, which axes a path
// follows, and how a looping tween repeats.
namespace Engine::Tween {

// Linear: straight segments between the points. CatmullRom: a smooth curve through them,
// sampled `resolution` times per segment.
enum class PathType { Linear, CatmullRom };

// Path tweens move the position only; the mode names the space the path lives in (Full3D:
// every axis follows the path). The other modes are accepted for data files and act as Full3D.
enum class PathMode { Full3D, TopDown2D, Sidescroller2D };

// Restart: every loop runs from the start value again. Yoyo: odd loops run backwards.
enum class LoopType { Restart, Yoyo };

}  // namespace Engine::Tween
