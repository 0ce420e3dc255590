/*
 * Owns a world's input devices and runs their frame. Of creates the collection on first use and
 * adds Update to the world's BeginFrame phase. Update latches every device, reports the used
 * devices and queued pointer input to handlers, and then evaluates the registered assets, so
 * actions see the state latched in this frame.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputNames.h"

namespace engine {
namespace {
// Holds plain pointers and owns nothing: the constructor adds an entry and the destructor removes
// it.
std::vector<std::pair<World*, InputDevices*>>& Registry() {
    static std::vector<std::pair<World*, InputDevices*>> registry;
    return registry;
}
}  // namespace

std::string_view LayoutName(InputDeviceKind kind) {
    switch (kind) {
        case InputDeviceKind::Keyboard:
            return "Keyboard";
        case InputDeviceKind::Mouse:
            return "Mouse";
        case InputDeviceKind::Gamepad:
            return "Gamepad";
        case InputDeviceKind::Touchscreen:
            return "Touchscreen";
    }
    return {};
}

void InputDevice::MarkUsed() { useStamp_ = owner_.NextUseStamp(); }

InputDevices& InputDevices::Of(World& world) {
    for (auto& [w, devices] : Registry())
        if (w == &world) return *devices;
    // The constructor enters the new object in the registry, so the next call for this world finds
    // it in the loop above.
    std::shared_ptr<InputDevices> devices(new InputDevices(world));
    // The world's system list owns the devices, so they go with the world, after its entities.
    world.AddSystem(
        Phase::BeginFrame, [devices] { devices->Update(); }, "input devices");
    return *devices;
}

InputDevices::InputDevices(World& world)
    : world_(world), keyboard_(*this), mouse_(*this), touchscreen_(*this) {
    Registry().emplace_back(&world, this);
}

InputDevices::~InputDevices() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](const auto& e) { return e.second == this; }), r.end());
}

Gamepad& InputDevices::GetGamepad(int index) {
    index = std::max(index, 0);
    // Fills every gap: asking for index 2 when there are none creates 0, 1 and 2. Each gamepad is
    // its own allocation, so references stay valid as the list grows.
    while (static_cast<int>(gamepads_.size()) <= index)
        gamepads_.push_back(std::make_unique<engine::Gamepad>(*this, static_cast<int>(gamepads_.size())));
    return *gamepads_[index];
}

std::vector<InputDevice*> InputDevices::Devices() {
    std::vector<InputDevice*> out{&keyboard_, &mouse_, &touchscreen_};
    for (auto& g : gamepads_) out.push_back(g.get());
    return out;
}

bool InputDevices::HasConnected(std::string_view layout) const {
    auto is = [&](const InputDevice& d) { return d.Connected() && SameName(d.Layout(), layout); };
    return is(keyboard_) || is(mouse_) || is(touchscreen_) ||
           std::any_of(gamepads_.begin(), gamepads_.end(), [&](const auto& g) { return is(*g); });
}

void InputDevices::Register(const std::shared_ptr<InputActionAsset>& asset) {
    // Registering an asset again does nothing, so it is evaluated once per frame.
    for (auto& a : assets_)
        if (a.lock() == asset) return;
    assets_.push_back(asset);
}

std::vector<std::shared_ptr<InputActionAsset>> InputDevices::LiveAssets() {
    // Assets stay alive while they evaluate, even if a callback lets go of the last owner.
    std::vector<std::shared_ptr<InputActionAsset>> live;
    assets_.erase(std::remove_if(assets_.begin(), assets_.end(), [](auto& a) { return a.expired(); }),
                  assets_.end());
    for (auto& a : assets_)
        if (auto s = a.lock()) live.push_back(std::move(s));
    return live;
}

void InputDevices::Capture() { ++captures_; }

void InputDevices::Release() {
    // Captures nest. After two Capture calls the first Release leaves 1 and returns, and the
    // second goes on to the baseline. A Release without a capture is ignored, so the count cannot
    // drop below zero.
    if (captures_ == 0 || --captures_ > 0) return;
    for (auto& asset : LiveAssets()) asset->TakeBaseline(*this);
}

void InputDevices::Update() {
    now_ = world_.GetTime().unscaledTime;
    std::vector<InputDevice*> used;
    // All devices latch before the first handler runs, so no handler sees a mix of old and new
    // state.
    for (InputDevice* d : Devices()) {
        d->Latch(now_);
        if (d->useStamp_ > latchedUse_) used.push_back(d);
    }
    // Set before the handlers run, so a use marked by one of them is compared with this value in
    // the next Update.
    latchedUse_ = useCounter_;
    // Oldest use first, so lastUsed_ ends on the latest: with the mouse at stamp 7 and the
    // keyboard at 5, the keyboard is raised first and the mouse remains.
    std::sort(used.begin(), used.end(), [](auto* a, auto* b) { return a->useStamp_ < b->useStamp_; });
    for (InputDevice* d : used) {
        lastUsed_ = d;
        onDeviceUsed_.Raise(*d);
    }
    // Taken first: what a handler feeds waits for the next frame.
    for (const PointerInput& pointer : std::exchange(pointers_, {})) onPointer_.Raise(pointer);

    for (auto& asset : LiveAssets()) asset->Evaluate(*this);
}

}  // namespace engine
