#pragma once
// One control a binding reads, as its path resolved it: a device kind, the control on it and, for
// parts of vectors, which part. A gamepad control names every gamepad; a pointer path resolves to
// a mouse control and a primary-touch control.
#include <vector>

#include "engine/input/InputDevice.h"
#include "engine/input/InputValue.h"

namespace engine {

class InputDevices;

enum class InputControlKind { Button, Axis, Vector2 };

// A part of a vector control: "x", "y", or the four half-axes (each 0 or more: "up" is y above 0).
enum class InputControlPart { Whole, X, Y, Up, Down, Left, Right };

enum class MouseControl { Position, Delta, Scroll, Button };  // Button: `code` is the MouseButton
enum class GamepadControl {
    LeftStick,
    RightStick,
    Dpad,
    LeftTrigger,
    RightTrigger,
    Button
};  // Button: GamepadButton
enum class TouchControl { Position, Delta, StartPosition, Press, Tap };

struct InputControl {
    static constexpr int kPrimaryTouch = -1;

    InputDeviceKind device = InputDeviceKind::Keyboard;
    int control = 0;  // a Key, MouseControl, GamepadControl or TouchControl
    int code = 0;     // the button of MouseControl::Button and GamepadControl::Button
    int slot = 0;     // the touch slot, or kPrimaryTouch
    InputControlPart part = InputControlPart::Whole;
    InputControlKind kind = InputControlKind::Button;

    // Appends this frame's value of the control on every connected device it names.
    void Read(const InputDevices& devices, std::vector<InputValue>& out) const;
};

}  // namespace engine
