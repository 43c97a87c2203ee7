#pragma once
// The game window with its OpenGL 3.3 core context (SDL2). Opening fails with a one-line
// reason when there is no display. Sizes are in framebuffer pixels.
#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vectors.h"

struct SDL_Window;

namespace Engine::Rendering {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // vsync paces frames at the display's rate; benchmarks turn it off.
    bool Open(const std::string& title, int width, int height, bool vsync, std::string& error);
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    Math::IntVector2 DrawableSize() const;
    // Window coordinates (what mouse events use) to framebuffer pixels, origin bottom left.
    Math::Vector2 ToPixels(int windowX, int windowY) const;
    void SwapBuffers();
    // The frame drawn since the last swap, row 0 at the bottom.
    void ReadPixels(std::vector<Math::Rgba8>& out, Math::IntVector2& size) const;

    SDL_Window* Handle() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _sdlStarted = false;
};

}  // namespace Engine::Rendering
