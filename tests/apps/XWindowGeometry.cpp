/*
 * Gets the window's X11 handles from SDL and asks Xlib for its size.
 */
#include "XWindowGeometry.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

std::optional<glm::ivec2> XWindowSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version to learn the struct's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
    return glm::ivec2(attributes.width, attributes.height);
}
