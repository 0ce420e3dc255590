#pragma once
// What a pointer handler is told about the pointer that reached it.
#include <glm/vec2.hpp>

namespace engine {

struct PointerEventData {
    // The mouse's left button uses kMousePointerId; touch fingers use their slot, 0 upwards.
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    glm::vec2 position{0.0f};       // screen pixels, now
    glm::vec2 pressPosition{0.0f};  // screen pixels, where the pointer went down
    glm::vec2 delta{0.0f};          // screen pixels moved since this pointer's previous event
};

}  // namespace engine
