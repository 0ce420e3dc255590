#pragma once
// The mouse. Positions are screen points (pixels from the bottom-left corner, y up, as Screen.h
// describes); deltas and scroll use the same orientation. Motion is fed separately from the
// position, so relative motion keeps arriving while the cursor is locked and the position stands
// still.
#include <array>
#include <glm/vec2.hpp>

#include "engine/input/InputDevice.h"

namespace engine {

enum class MouseButton { Left, Right, Middle, Forward, Back, Count };

class Mouse final : public InputDevice {
public:
    explicit Mouse(InputDevices& owner) : InputDevice(owner, InputDeviceKind::Mouse, 0, true) {}

    void SetPosition(glm::vec2 screenPoint);
    // Relative motion; everything fed between two frames is summed into the next frame's delta.
    void AddDelta(glm::vec2 delta);
    // Wheel motion in the window's units (SDL: notches; y > 0 away from the user), summed per frame.
    void AddScroll(glm::vec2 scroll);
    void SetButton(MouseButton button, bool down);

    // This frame's state.
    glm::vec2 Position() const { return position_; }
    glm::vec2 Delta() const { return delta_; }
    glm::vec2 Scroll() const { return scroll_; }
    bool IsPressed(MouseButton button) const;

private:
    void Latch(double now) override;

    glm::vec2 fedPosition_{0.0f}, deltaSum_{0.0f}, scrollSum_{0.0f};
    glm::vec2 position_{0.0f}, delta_{0.0f}, scroll_{0.0f};
    std::array<LatchedButton, static_cast<int>(MouseButton::Count)> buttons_{};
};

}  // namespace engine
