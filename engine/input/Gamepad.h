#pragma once
// A gamepad. Sticks are in [-1, 1] per axis with y up (the window flips SDL's y-down axes), triggers
// in [0, 1]. A gamepad reads nothing until connected; disconnecting releases everything, so a pad
// pulled out mid-press leaves no action held.
#include <array>
#include <glm/vec2.hpp>

#include "engine/input/InputDevice.h"

namespace engine {

enum class GamepadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Start,
    Select,
    LeftStickPress,
    RightStickPress,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class GamepadStick { Left, Right };
enum class GamepadTrigger { Left, Right };

class Gamepad final : public InputDevice {
public:
    // A stick or trigger beyond this counts as use of the pad (resting sticks drift a little).
    static constexpr float kUseThreshold = 0.125f;

    Gamepad(InputDevices& owner, int index) : InputDevice(owner, InputDeviceKind::Gamepad, index, false) {}

    void SetConnected(bool connected) override;
    // Values fed while disconnected are ignored. Out-of-range values are clamped.
    void SetStick(GamepadStick stick, glm::vec2 value);
    void SetTrigger(GamepadTrigger trigger, float value);
    void SetButton(GamepadButton button, bool down);

    // This frame's state.
    glm::vec2 Stick(GamepadStick stick) const { return sticks_[static_cast<int>(stick)]; }
    float Trigger(GamepadTrigger trigger) const { return triggers_[static_cast<int>(trigger)]; }
    bool IsPressed(GamepadButton button) const;
    // The d-pad as a vector: components -1, 0 or 1, diagonals of length 1.
    glm::vec2 Dpad() const;

private:
    void Latch(double now) override;

    std::array<glm::vec2, 2> fedSticks_{}, sticks_{};
    std::array<float, 2> fedTriggers_{}, triggers_{};
    std::array<LatchedButton, static_cast<int>(GamepadButton::Count)> buttons_{};
};

}  // namespace engine
