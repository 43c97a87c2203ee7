/*
 * Opens an SDL window with an OpenGL context, or a WebGL2 one in the browser, and hands out its
 * size, mouse mapping, swap and pixels. Open goes through video start, driver check, window and
 * context in that order, and a failure after video has started goes through Close, which undoes
 * whatever was reached. The size, mapping, swap and read-back methods also accept a closed window,
 * giving zeros or doing nothing.
 */
#include "Engine/Rendering/Window.h"

#include "Engine/Rendering/ShaderHeader.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Rendering {

Window::~Window() {
    Close();
}

namespace {

#ifndef __EMSCRIPTEN__
// A variable that is set but empty counts as unset.
bool Set(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}
#endif

// SDL falls back to an invisible off-screen driver when there is no display; a window
// nobody can see only counts when that driver was asked for by name.
bool Invisible(const char* driver) {
    if (!driver) return true;
    // With "dummy" running, SDL_VIDEODRIVER=dummy makes the window count; with the variable unset
    // or naming another driver it does not.
    const bool fallback =
        std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return fallback && !(requested && std::strcmp(requested, driver) == 0);
}

}  // namespace

bool Window::Open(const std::string& title, const int width, const int height, const bool vsync,
                  std::string& error) {
    // Opening again first drops the earlier window and context, so their handles are not leaked.
    Close();
#ifndef __EMSCRIPTEN__
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // With only an X display, try X alone: no Wayland probing and its noise.
    if (!Set("SDL_VIDEODRIVER") && !Set("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    // Recorded at once, so that Close shuts the video subsystem down on each failure below.
    _sdlStarted = true;
    if (Invisible(SDL_GetCurrentVideoDriver())) {
        error = "no display available (only an off-screen video driver)";
        Close();
        return false;
    }
    // The context attributes have to be set before SDL_CreateWindow, which uses them to choose the
    // window's pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#ifdef __EMSCRIPTEN__
    // WebGL2: the page's canvas, sized by the page at the device's pixel ratio.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        // The message is built before Close, whose own SDL calls could replace the error text.
        error = std::string("no display available (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error =
            std::string("no ") + ShaderHeader::kContextName + " context (" + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    return true;
}

void Window::Close() {
    // The context goes before its window and the video subsystem last. Clearing the fields makes a
    // second call, such as the destructor's, do nothing.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _sdlStarted = false;
}

Math::IntVector2 Window::DrawableSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

Math::Vector2 Window::ToPixels(const int windowX, const int windowY) const {
    int ww = 1, wh = 1;
    if (_window) SDL_GetWindowSize(_window, &ww, &wh);
    const Math::IntVector2 drawable = DrawableSize();
    // On a 600-row window with a 1200-row drawable the scale is 2: window row 0 becomes (600 - 1 -
    // 0) * 2 = 1198. The max guards the division against a window of zero size.
    const float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(wh, 1));
    // SDL counts rows from the top; the game counts them from the bottom.
    return {static_cast<float>(windowX) * sx, static_cast<float>(wh - 1 - windowY) * sy};
}

void Window::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void Window::ReadPixels(std::vector<Math::Rgba8>& out, Math::IntVector2& size) const {
    size = DrawableSize();
    out.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    if (out.empty()) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_BACK belongs to framebuffer 0, which must be bound here. Read before SwapBuffers, as the
    // back buffer's contents are undefined after a swap.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

}  // namespace Engine::Rendering
