#pragma once
// An input-action asset: action maps, their actions and bindings, and control schemes, read from a
// JSON description of the form
//   {"name": ..., "maps": [{"name", "id", "actions": [{"name", "type", "id", "expectedControlType",
//    "processors", "interactions", "initialStateCheck"}], "bindings": [{"name", "id", "path",
//    "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": [{"name", "bindingGroup", "devices": [{"devicePath", "isOptional", "isOR"}]}]}
//
// Reading is tolerant where the text is merely unusual and loud where it is broken: text that is not
// JSON, or lacks the "maps" list, throws InputDescriptionError (after logging it). Each binding that
// cannot work (an unknown path, processor or composite, an action that is not in its map, controls
// that do not suit the action's expected control type, interactions, which are not supported) is
// logged once as a warning when the asset is read and binds to nothing, or without the offending
// item; paths of devices this platform does not have bind to nothing without a warning.
//
// Each asset read is independent: several assets over the same devices enable, mask and report
// on their own. An asset reads the devices of the world that was current when it was first enabled
// (or those given to UseDevices). Hold actions and maps through Ref<> or while holding the asset.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputControlScheme.h"

namespace engine {

class InputDevices;

// A description that cannot be read, or lacks a map or action that was asked for by name.
class InputDescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputActionAsset final : public Object, public std::enable_shared_from_this<InputActionAsset> {
public:
    static std::shared_ptr<InputActionAsset> FromJson(std::string_view text);
    ~InputActionAsset() override;

    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& ControlSchemes() const { return schemes_; }

    // Look-ups by name, without regard to case, or by id. An action is named "Map/Action" or by its
    // own name alone (the first map that has it). Missing: nullptr, or with throwIfNotFound an
    // error in the log and an InputDescriptionError.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    InputAction* FindAction(std::string_view nameOrPath, bool throwIfNotFound = false) const;
    // -1 / nullptr when absent.
    int FindControlSchemeIndex(std::string_view name) const;
    const InputControlScheme* FindControlScheme(std::string_view name) const;

    // Every action of every map, and every binding, in description order.
    std::vector<InputAction*> Actions() const;
    std::vector<const InputBinding*> Bindings() const;
    bool Contains(const InputAction& action) const { return &action.ActionMap().Asset() == this; }

    void Enable();
    void Disable();
    bool Enabled() const;  // any map enabled

    // Admits only bindings of this group (and bindings without any group); nullopt admits all.
    const std::optional<std::string>& BindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<std::string> group) { bindingMask_ = std::move(group); }

    // The devices this asset reads; by default those of the current world, taken at the first
    // Enable.
    void UseDevices(InputDevices& devices);
    InputDevices* Devices() const;

private:
    friend class InputDevices;
    friend class InputAction;
    friend class InputDescriptionReader;
    InputActionAsset() = default;

    // Called by an action being enabled: makes sure some devices evaluate this asset.
    void AttachDevices();
    void Evaluate(const InputDevices& devices);
    // What every enabled action reads now becomes its baseline (InputAction::TakeBaseline).
    void TakeBaseline(const InputDevices& devices);

    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::optional<std::string> bindingMask_;
    std::weak_ptr<InputDevices> devices_;
    bool warnedNoWorld_ = false;
};

}  // namespace engine
