#pragma once
// The size of the screen the UI is laid out for, in pixels. The window sets it whenever its
// drawable size changes; headless runs keep the default 1920x1080.
//
// Screen points are pixels from the bottom-left corner with y up, the same orientation as rect
// transforms; the window flips its top-left, y-down pointer positions before handing them over.
#include <glm/vec2.hpp>

namespace engine {

class Screen {
public:
    static glm::vec2 Size();
    // Sizes below one pixel are raised to one, so scale factors stay finite.
    static void SetSize(glm::vec2 pixels);
};

}  // namespace engine
