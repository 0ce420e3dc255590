/*
 * Clamps and stores what the setters are fed, then copies it in Latch to the arrays that Stick and
 * Trigger read, so those hold steady until the next latch. Use of the pad is marked on feeding,
 * not on latching.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/input/InputFinite.h"

namespace engine {

void Gamepad::SetConnected(bool connected) {
    InputDevice::SetConnected(connected);
    if (connected) return;
    // Only the fed values are zeroed here; Stick and Trigger keep the old ones until the next
    // Latch.
    fedSticks_ = {};
    fedTriggers_ = {};
    for (auto& b : buttons_) b.Release();
}

void Gamepad::SetStick(GamepadStick stick, glm::vec2 value) {
    if (!Connected()) return;
    value = glm::clamp(Finite(value), glm::vec2(-1.0f), glm::vec2(1.0f));
    fedSticks_[static_cast<int>(stick)] = value;
    // Both axes count together: (0.1, 0.1) has a length of about 0.14 and marks use, though
    // neither axis passes 0.125 alone.
    if (glm::length(value) > kUseThreshold) MarkUsed();
}

void Gamepad::SetTrigger(GamepadTrigger trigger, float value) {
    if (!Connected()) return;
    value = std::clamp(Finite(value), 0.0f, 1.0f);
    fedTriggers_[static_cast<int>(trigger)] = value;
    if (value > kUseThreshold) MarkUsed();
}

void Gamepad::SetButton(GamepadButton button, bool down) {
    const int i = static_cast<int>(button);
    if (!Connected() || i < 0 || i >= static_cast<int>(buttons_.size())) return;
    if (buttons_[i].Set(down)) MarkUsed();
}

bool Gamepad::IsPressed(GamepadButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < static_cast<int>(buttons_.size()) && buttons_[i].current;
}

glm::vec2 Gamepad::Dpad() const {
    glm::vec2 v(0.0f);
    if (IsPressed(GamepadButton::DpadRight)) v.x += 1.0f;
    if (IsPressed(GamepadButton::DpadLeft)) v.x -= 1.0f;
    if (IsPressed(GamepadButton::DpadUp)) v.y += 1.0f;
    if (IsPressed(GamepadButton::DpadDown)) v.y -= 1.0f;
    // Opposite directions cancel to zero, which must not reach normalize, as it would divide by a
    // length of 0.
    return v == glm::vec2(0.0f) ? v : glm::normalize(v);
}

void Gamepad::Latch(double) {
    sticks_ = fedSticks_;
    triggers_ = fedTriggers_;
    for (auto& b : buttons_) b.Latch();
}

}  // namespace engine
