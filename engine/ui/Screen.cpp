#include "engine/ui/Screen.h"

#include <glm/common.hpp>

namespace engine {

namespace {
glm::vec2& Current() {
    static glm::vec2 size{1920.0f, 1080.0f};
    return size;
}
}  // namespace

glm::vec2 Screen::Size() { return Current(); }
void Screen::SetSize(glm::vec2 pixels) { Current() = glm::max(pixels, glm::vec2(1.0f)); }

}  // namespace engine
