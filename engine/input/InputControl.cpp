/*
 * Reads the current value of a resolved control from the devices. InputControl::Read picks the
 * device by kind, a reader per device kind turns `control` back into that device's own enum, and
 * Part or Button shapes the result as a vector or a scalar. Read only appends to `out`, so one
 * list can gather the values of several controls.
 */
#include "engine/input/InputControl.h"

#include <algorithm>

#include "engine/input/InputDevices.h"

namespace engine {
namespace {

InputValue Button(bool pressed) { return InputValue::Scalar(pressed ? 1.0f : 0.0f); }

// Whole keeps the vector; every other part gives a scalar. For v = (-0.6, 0.3), X gives -0.6, Left
// 0.6, Right 0, Up 0.3 and Down 0: a half-axis never goes negative, so opposite halves are not
// both above zero.
InputValue Part(glm::vec2 v, InputControlPart part) {
    switch (part) {
        case InputControlPart::Whole:
            return InputValue::Vector(v);
        case InputControlPart::X:
            return InputValue::Scalar(v.x);
        case InputControlPart::Y:
            return InputValue::Scalar(v.y);
        case InputControlPart::Up:
            return InputValue::Scalar(std::max(v.y, 0.0f));
        case InputControlPart::Down:
            return InputValue::Scalar(std::max(-v.y, 0.0f));
        case InputControlPart::Left:
            return InputValue::Scalar(std::max(-v.x, 0.0f));
        case InputControlPart::Right:
            return InputValue::Scalar(std::max(v.x, 0.0f));
    }
    return {};
}

InputValue ReadMouse(const Mouse& m, const InputControl& c) {
    // The number in `control` has a meaning only together with `device`, so this cast holds only
    // for a control resolved for the mouse.
    switch (static_cast<MouseControl>(c.control)) {
        case MouseControl::Position:
            return Part(m.Position(), c.part);
        case MouseControl::Delta:
            return Part(m.Delta(), c.part);
        case MouseControl::Scroll:
            return Part(m.Scroll(), c.part);
        case MouseControl::Button:
            return Button(m.IsPressed(static_cast<MouseButton>(c.code)));
    }
    return {};
}

InputValue ReadGamepad(const Gamepad& g, const InputControl& c) {
    switch (static_cast<GamepadControl>(c.control)) {
        case GamepadControl::LeftStick:
            return Part(g.Stick(GamepadStick::Left), c.part);
        case GamepadControl::RightStick:
            return Part(g.Stick(GamepadStick::Right), c.part);
        case GamepadControl::Dpad:
            return Part(g.Dpad(), c.part);
        case GamepadControl::LeftTrigger:
            // A trigger is already a single number, so `part` is not looked at.
            return InputValue::Scalar(g.Trigger(GamepadTrigger::Left));
        case GamepadControl::RightTrigger:
            return InputValue::Scalar(g.Trigger(GamepadTrigger::Right));
        case GamepadControl::Button:
            return Button(g.IsPressed(static_cast<GamepadButton>(c.code)));
    }
    return {};
}

InputValue ReadTouch(const Touchscreen& t, const InputControl& c) {
    // kPrimaryTouch is -1 and no slot index, so it has to be told apart before TouchAt is asked.
    const Touchscreen::Touch& touch =
        c.slot == InputControl::kPrimaryTouch ? t.PrimaryTouch() : t.TouchAt(c.slot);
    switch (static_cast<TouchControl>(c.control)) {
        case TouchControl::Position:
            return Part(touch.position, c.part);
        case TouchControl::Delta:
            return Part(touch.delta, c.part);
        case TouchControl::StartPosition:
            return Part(touch.startPosition, c.part);
        case TouchControl::Press:
            return Button(touch.press);
        case TouchControl::Tap:
            return Button(touch.tap);
    }
    return {};
}

}  // namespace

void InputControl::Read(const InputDevices& devices, std::vector<InputValue>& out) const {
    // One value per device, a disconnected one (or any while a panel has the input) reading zero,
    // so each device keeps its place in `out` from frame to frame.
    auto put = [&](const InputDevice& device, InputValue value) {
        // The zero keeps the shape of the value it replaces, so a stick still gives a vector and a
        // key a scalar.
        if (!device.Connected() || devices.Captured())
            value = value.IsVector() ? InputValue::Vector({}) : InputValue::Scalar(0.0f);
        out.push_back(value);
    };
    switch (device) {
        case InputDeviceKind::Keyboard: {
            const Keyboard& k = devices.GetKeyboard();
            // For a key, `control` is the Key itself and `code` is unused.
            put(k, Button(k.IsPressed(static_cast<Key>(control))));
            break;
        }
        case InputDeviceKind::Mouse:
            put(devices.GetMouse(), ReadMouse(devices.GetMouse(), *this));
            break;
        case InputDeviceKind::Touchscreen:
            put(devices.GetTouchscreen(), ReadTouch(devices.GetTouchscreen(), *this));
            break;
        case InputDeviceKind::Gamepad:
            // One gamepad control gives GamepadCount() values in index order: with two gamepads
            // and the first disconnected, a zero and then the second one's value.
            for (int i = 0; i < devices.GamepadCount(); ++i)
                put(devices.GamepadAt(i), ReadGamepad(devices.GamepadAt(i), *this));
            break;
    }
}

}  // namespace engine
