#pragma once
// The size the X server gives a window, asked of the server itself (SDL keeps its own idea of it,
// which is what a test must check). Kept apart because Xlib's macros clash with the game's names.
#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <optional>

// Nothing when the window is not on X11.
std::optional<glm::ivec2> XWindowSize(SDL_Window* window);
