#pragma once
// Base of the input devices an InputDevices collection owns. The window (or a test) feeds a device
// between frames; at the start of each frame the collection latches what was fed, so every reader
// sees one consistent state for the whole frame.
#include <cstdint>
#include <string_view>

namespace engine {

class InputDevices;

enum class InputDeviceKind { Keyboard, Mouse, Gamepad, Touchscreen };

// The layout name that control paths and control schemes use: "Keyboard", "Mouse", "Gamepad",
// "Touchscreen".
std::string_view LayoutName(InputDeviceKind kind);

class InputDevice {
public:
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    InputDeviceKind Kind() const { return kind_; }
    // Gamepads count from 0; the other devices are unique and have index 0.
    int Index() const { return index_; }
    std::string_view Layout() const { return LayoutName(kind_); }
    // A disconnected device reads as released and still.
    bool Connected() const { return connected_; }
    virtual void SetConnected(bool connected) { connected_ = connected; }

protected:
    InputDevice(InputDevices& owner, InputDeviceKind kind, int index, bool connected)
        : owner_(owner), kind_(kind), index_(index), connected_(connected) {}
    // Records that the player used this device now (a press, a motion): decides the last used device.
    void MarkUsed();

private:
    friend class InputDevices;
    // Makes what was fed since the last frame this frame's state. `now` is the real time in seconds.
    virtual void Latch(double now) = 0;

    InputDevices& owner_;
    InputDeviceKind kind_;
    int index_;
    bool connected_;
    std::uint64_t useStamp_ = 0;
};

// A button that never loses a press: pressed and released again between two frames, it reads as
// pressed in the next frame and as released in the one after.
struct LatchedButton {
    bool held = false;          // as last fed
    bool pressedSince = false;  // went down since the last latch
    bool current = false;       // this frame's state

    // True when this is a new press.
    bool Set(bool down) {
        const bool press = down && !held;
        if (press) pressedSince = true;
        held = down;
        return press;
    }
    void Latch() {
        current = held || pressedSince;
        pressedSince = false;
    }
    // Drops what was fed: the next latch reads released.
    void Release() { held = pressedSince = false; }
};

}  // namespace engine
