#include "Engine/Rendering/Window.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine::Rendering {

Window::~Window() {
    Close();
}

bool Window::Open(const std::string& title, const int width, const int height, const bool vsync,
                  std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    _sdlStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    return true;
}

void Window::Close() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _sdlStarted = false;
}

Math::Vector2Int Window::DrawableSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

Math::Vector2 Window::ToPixels(const int windowX, const int windowY) const {
    int ww = 1, wh = 1;
    if (_window) SDL_GetWindowSize(_window, &ww, &wh);
    const Math::Vector2Int drawable = DrawableSize();
    const float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(wh, 1));
    // SDL counts rows from the top; the game counts them from the bottom.
    return {static_cast<float>(windowX) * sx, static_cast<float>(wh - 1 - windowY) * sy};
}

void Window::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void Window::ReadPixels(std::vector<Color32>& out, Math::Vector2Int& size) const {
    size = DrawableSize();
    out.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    if (out.empty()) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

}  // namespace Engine::Rendering
