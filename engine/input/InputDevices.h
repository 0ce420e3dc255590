#pragma once
// The input devices of one World, made on first use by Of(): a keyboard, a mouse, a touchscreen and
// any number of gamepads (made on first use, disconnected until connected; never removed, so a
// reference to a device stays good as long as the world lives).
//
// Feeding. The window turns SDL events into calls on the devices, between frames (before
// World::Frame) or from a BeginFrame system added before the first Of(). Tests call the same
// methods and then step a frame.
//
// Each frame, as a BeginFrame system (so every later phase sees this frame's input):
//   1. every device latches what was fed since the last frame (per-frame deltas start again);
//   2. OnDeviceUsed is raised for each device used since the last frame, in the order of use, and
//      LastUsedDevice() follows it;
//   3. OnPointer is raised for each UI pointer's press, move and release fed since the last frame,
//      in the order fed (the event system presses, drags and clicks here);
//   4. every enabled action asset evaluates its actions, in the order the assets were first
//      enabled; the actions' callbacks run here (the UI's Navigate and Submit among them).
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace engine {

class World;
class InputActionAsset;

// A UI pointer's press, move or release as the window saw it: the mouse's left button
// (PointerEventData::kMousePointerId, -1) or a finger by its touchscreen slot, in screen pixels.
struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = -1;
    glm::vec2 position{0.0f};
};

class InputDevices : public std::enable_shared_from_this<InputDevices> {
public:
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // The devices of `world`, made on first use; they live as long as the world.
    static InputDevices& Of(World& world);

    engine::Keyboard& GetKeyboard() { return keyboard_; }
    engine::Mouse& GetMouse() { return mouse_; }
    engine::Touchscreen& GetTouchscreen() { return touchscreen_; }
    const engine::Keyboard& GetKeyboard() const { return keyboard_; }
    const engine::Mouse& GetMouse() const { return mouse_; }
    const engine::Touchscreen& GetTouchscreen() const { return touchscreen_; }
    // Gamepad `index` (0 or more), made disconnected on first use together with any below it.
    engine::Gamepad& GetGamepad(int index = 0);
    int GamepadCount() const { return static_cast<int>(gamepads_.size()); }
    const engine::Gamepad& GamepadAt(int index) const { return *gamepads_.at(index); }

    // Every device: keyboard, mouse, touchscreen, then the gamepads by index.
    std::vector<InputDevice*> Devices();
    // Whether some connected device has this layout ("Keyboard", "Gamepad", ...).
    bool HasConnected(std::string_view layout) const;

    // The device used most recently as of this frame's latch; nullptr before any use.
    InputDevice* LastUsedDevice() const { return lastUsed_; }
    Event<InputDevice&>& OnDeviceUsed() { return onDeviceUsed_; }

    // Feeds a UI pointer's press, move or release; OnPointer hands it out in the next frame's input.
    void FeedPointer(const PointerInput& input) { pointers_.push_back(input); }
    Event<const PointerInput&>& OnPointer() { return onPointer_; }

    // Real time of this frame's latch, in seconds.
    double Now() const { return now_; }

    // A panel of the platform over the game (an advert, a service's screen) takes the input while
    // it is open: every action asset then reads the controls at rest, so what was held is released
    // and nothing is pressed, while the devices themselves go on latching for the panel to read.
    // Counted: each Capture needs its Release. After the last Release a control still held acts
    // only once it has been let go (as when an action is enabled), so the key that closed the
    // panel does not reach the game.
    void Capture();
    void Release();
    bool Captured() const { return captures_ > 0; }

private:
    friend class InputDevice;
    friend class InputActionAsset;
    explicit InputDevices(World& world);

    void Update();
    std::vector<std::shared_ptr<InputActionAsset>> LiveAssets();
    std::uint64_t NextUseStamp() { return ++useCounter_; }
    // An enabled asset is evaluated every frame until it is destroyed.
    void Register(const std::shared_ptr<InputActionAsset>& asset);

    World& world_;
    engine::Keyboard keyboard_;
    engine::Mouse mouse_;
    engine::Touchscreen touchscreen_;
    std::vector<std::unique_ptr<engine::Gamepad>> gamepads_;
    std::vector<std::weak_ptr<InputActionAsset>> assets_;
    std::uint64_t useCounter_ = 0;
    std::uint64_t latchedUse_ = 0;
    InputDevice* lastUsed_ = nullptr;
    double now_ = 0;
    int captures_ = 0;
    Event<InputDevice&> onDeviceUsed_;
    std::vector<PointerInput> pointers_;  // fed since the last frame
    Event<const PointerInput&> onPointer_;
};

}  // namespace engine
