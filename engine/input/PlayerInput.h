#pragma once
// The player-input component: runs an action asset for the player whose entity it sits on and sends
// the actions to that entity's components as messages.
//
// Messages. When an action of the asset is performed, and when a Value or PassThrough action is
// canceled (so a released stick reads zero), every enabled, active component of this entity that
// implements IPlayerInputReceiver and has a handler for "On" + the action's name gets the value. A
// Button action sends its press only: a receiver that keeps "pressed" clears it itself. No messages
// are sent while this component is inactive, nor by the cancels of its own deactivation. The
// receivers and their handlers are found once and kept until a component of the entity is added
// or destroyed.
//
// Control schemes. When it becomes active it takes the default scheme if one was given, else the
// first usable scheme that lists the device used last, else the first usable scheme (see
// InputControlScheme.h), and masks the asset's bindings by that scheme's binding group. While
// auto-switching is on, using a device that the current scheme does not list switches to the first
// usable scheme that lists it; a device no scheme lists (a touchscreen in a keyboard-and-gamepad
// description) leaves the scheme as it is, and bindings without groups work under every scheme.
//
// Only the current action map is enabled: it is enabled when the component becomes active and
// disabled when it stops being active.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/IPlayerInputReceiver.h"
#include "engine/input/InputActionAsset.h"

namespace engine {

class InputDevice;
class InputDevices;

class PlayerInput final : public Component {
public:
    // Takes ownership of `actions`: give each player an asset of its own (read the description
    // once per player), since the component sets the asset's binding mask. An empty scheme name
    // lets the component pick one. A missing map is logged as an error and nothing is enabled.
    void Construct(std::shared_ptr<InputActionAsset> actions, std::string defaultActionMap = "Player",
                   std::string defaultControlScheme = {});

    InputActionAsset* Actions() const { return actions_.get(); }
    InputActionMap* CurrentActionMap() const { return map_; }
    // False, with an error in the log, when the asset has no such map or scheme.
    bool SwitchCurrentActionMap(std::string_view name);
    bool SwitchCurrentControlScheme(std::string_view name);
    // The current scheme's name; empty when none is in force.
    const std::string& CurrentControlScheme() const { return scheme_; }

    bool AutoSwitchControlSchemes() const { return autoSwitch_; }
    void SetAutoSwitchControlSchemes(bool on) { autoSwitch_ = on; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    // Takes the world's devices, picks a scheme if none is in force and enables the current map.
    void Start();
    void UseScheme(const InputControlScheme* scheme);
    void PickScheme(const InputDevices& devices);
    void OnDeviceUsed(const InputDevice& device);
    // `index`: the action's place in the asset's Actions().
    void Send(const InputAction& action, std::size_t index, const InputActionContext& context);

    // A receiver with its handler of each action of the asset (empty where it has none).
    struct Receiver {
        Ref<Component> component;
        std::vector<InputMessageHandler> handlers;
    };
    using Receivers = std::vector<Receiver>;
    // The entity's receivers, found anew when its components changed since they were last found.
    std::shared_ptr<const Receivers> CurrentReceivers();

    std::shared_ptr<InputActionAsset> actions_;
    InputActionMap* map_ = nullptr;  // owned by actions_
    std::string defaultScheme_;
    std::string scheme_;
    bool autoSwitch_ = true;
    Subscription deviceUsed_;
    std::vector<Subscription> actionCallbacks_;
    std::vector<std::string> messages_;  // "On" + name of each action of the asset
    std::shared_ptr<const Receivers> receivers_;
    std::uint64_t receiversVersion_ = 0;  // the entity's components version they were found at
};

}  // namespace engine
