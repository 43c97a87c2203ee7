/*
 * Asks SDL for the current mode of the window's display, giving nullopt when video is not
 * initialised, the query fails or a side is not positive.
 */
#include "Engine/Platform/Display.h"

#include <SDL.h>

namespace Engine::Platform {

std::optional<Math::IntVector2> Display::Resolution() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0) display = 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
        return std::nullopt;
    return Math::IntVector2(mode.w, mode.h);
}

}  // namespace Engine::Platform
