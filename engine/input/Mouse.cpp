/*
 * Gathers mouse input between frames and publishes it at the latch, so readers see one steady
 * state per frame.
 */
#include "engine/input/Mouse.h"

#include "engine/input/InputFinite.h"

namespace engine {

void Mouse::SetPosition(glm::vec2 screenPoint) {
    // Cleaned before the comparison, because NaN differs from itself and would mark the mouse used
    // on each call.
    screenPoint = Finite(screenPoint);
    if (screenPoint != fedPosition_) MarkUsed();
    fedPosition_ = screenPoint;
}

void Mouse::AddDelta(glm::vec2 delta) {
    delta = Finite(delta);
    if (delta == glm::vec2(0.0f)) return;
    deltaSum_ += delta;
    MarkUsed();
}

void Mouse::AddScroll(glm::vec2 scroll) {
    scroll = Finite(scroll);
    if (scroll == glm::vec2(0.0f)) return;
    scrollSum_ += scroll;
    MarkUsed();
}

void Mouse::SetButton(MouseButton button, bool down) {
    const int i = static_cast<int>(button);
    if (i < 0 || i >= static_cast<int>(buttons_.size())) return;
    if (buttons_[i].Set(down)) MarkUsed();
}

bool Mouse::IsPressed(MouseButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < static_cast<int>(buttons_.size()) && buttons_[i].current;
}

void Mouse::Latch(double) {
    position_ = fedPosition_;
    delta_ = deltaSum_;
    scroll_ = scrollSum_;
    // Sums restart while the position persists: motions (3, 0) and (2, 1) read as (5, 1) for one
    // frame, then as zero.
    deltaSum_ = scrollSum_ = glm::vec2(0.0f);
    for (auto& b : buttons_) b.Latch();
}

}  // namespace engine
