/*
 * Connects an action asset to the receiver components on the same entity. Construct subscribes to
 * the actions, and Start attaches the devices, settles a control scheme and enables the current
 * map. Performed and canceled actions then pass through Send to the receivers' handlers. An
 * action's position in the asset's list ties it to its message name and to its handler in every
 * receiver.
 */
#include "engine/input/PlayerInput.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"

namespace engine {

// May be called again: the state of the earlier asset is undone first, beginning with its map,
// which must be disabled while actions_ still holds that asset.
void PlayerInput::Construct(std::shared_ptr<InputActionAsset> actions, std::string defaultActionMap,
                            std::string defaultControlScheme) {
    if (map_ && IsActiveAndEnabled()) map_->Disable();
    deviceUsed_.Reset();
    actionCallbacks_.clear();  // an asset shared with others must not keep calling us
    messages_.clear();
    // The cached handlers were looked up for the old messages, and a new asset does not change the
    // entity's component version, so the cache has to be dropped here.
    receivers_.reset();
    actions_ = std::move(actions);
    map_ = nullptr;
    scheme_.clear();
    defaultScheme_ = std::move(defaultControlScheme);
    if (!actions_) return;
    const std::vector<InputAction*> list = actions_->Actions();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An action named "Jump" is delivered as "OnJump".
        messages_.push_back("On" + list[i]->Name());
        InputAction* action = list[i];
        auto send = [this, action, i](const InputActionContext& context) { Send(*action, i, context); };
        actionCallbacks_.push_back(action->OnPerformed().Subscribe(send));
        actionCallbacks_.push_back(action->OnCanceled().Subscribe(send));
    }
    map_ = actions_->FindActionMap(defaultActionMap);
    if (!map_)
        Log::Error(Str("PlayerInput on '", Name(), "': the actions have no map '", defaultActionMap, "'"));
    // While inactive nothing starts here; OnActivate does it later. A missing map does not prevent
    // the start, and SwitchCurrentActionMap can still supply one.
    if (IsActiveAndEnabled()) Start();
}

void PlayerInput::OnActivate() { Start(); }

void PlayerInput::Start() {
    if (!actions_) return;
    InputDevices& devices = InputDevices::Of(GetWorld());
    actions_->UseDevices(devices);
    deviceUsed_ = devices.OnDeviceUsed().Subscribe([this](InputDevice& device) { OnDeviceUsed(device); });
    // The scheme survives deactivation, so a player's choice is not picked anew on return. If none
    // was usable, the next start tries again.
    if (scheme_.empty()) PickScheme(devices);
    if (map_) map_->Enable();
}

void PlayerInput::OnDeactivate() {
    deviceUsed_.Reset();
    if (map_) map_->Disable();
}

// Preference runs from the named default, taken even if its devices are not usable now, to the
// first usable scheme that supports the last used device, then to the first usable one. With none
// of these the scheme stays empty.
void PlayerInput::PickScheme(const InputDevices& devices) {
    const auto& schemes = actions_->ControlSchemes();
    const InputControlScheme* chosen =
        defaultScheme_.empty() ? nullptr : actions_->FindControlScheme(defaultScheme_);
    if (!defaultScheme_.empty() && !chosen)
        Log::Error(
            Str("PlayerInput on '", Name(), "': the actions have no control scheme '", defaultScheme_, "'"));
    if (const InputDevice* last = devices.LastUsedDevice(); !chosen && last)
        for (const auto& s : schemes)
            if (!chosen && s.SupportsDevice(*last) && s.IsUsable(devices)) chosen = &s;
    for (const auto& s : schemes)
        if (!chosen && s.IsUsable(devices)) chosen = &s;
    UseScheme(chosen);
}

void PlayerInput::UseScheme(const InputControlScheme* scheme) {
    scheme_ = scheme ? scheme->name : std::string();
    // Without a scheme no binding group is passed as the mask.
    actions_->SetBindingMask(scheme ? std::optional<std::string>(scheme->bindingGroup) : std::nullopt);
}

bool PlayerInput::SwitchCurrentControlScheme(std::string_view name) {
    const InputControlScheme* scheme = actions_ ? actions_->FindControlScheme(name) : nullptr;
    if (!scheme) {
        Log::Error(Str("PlayerInput on '", Name(), "': no control scheme '", name, "'"));
        return false;
    }
    UseScheme(scheme);
    return true;
}

bool PlayerInput::SwitchCurrentActionMap(std::string_view name) {
    InputActionMap* map = actions_ ? actions_->FindActionMap(name) : nullptr;
    if (!map) {
        Log::Error(Str("PlayerInput on '", Name(), "': no action map '", name, "'"));
        return false;
    }
    // The old map goes off before the new one comes on. While inactive only the choice is stored,
    // and Start enables it.
    if (map_ && IsActiveAndEnabled()) map_->Disable();
    map_ = map;
    if (IsActiveAndEnabled()) map_->Enable();
    return true;
}

void PlayerInput::OnDeviceUsed(const InputDevice& device) {
    if (!autoSwitch_ || !actions_) return;
    // A scheme that already supports the device stays, even if one listed earlier supports it too;
    // this avoids switching back and forth between schemes that share a device.
    if (const InputControlScheme* current = actions_->FindControlScheme(scheme_);
        current && current->SupportsDevice(device))
        return;
    InputDevices& devices = InputDevices::Of(GetWorld());
    for (const auto& s : actions_->ControlSchemes()) {
        if (s.SupportsDevice(device) && s.IsUsable(devices)) {
            UseScheme(&s);
            return;
        }
    }
}

std::shared_ptr<const PlayerInput::Receivers> PlayerInput::CurrentReceivers() {
    const std::uint64_t version = GetEntity().ComponentsVersion();
    // Looking up handlers for every component and message is done again only when the entity's set
    // of components has changed.
    if (receivers_ && receiversVersion_ == version) return receivers_;
    auto found = std::make_shared<Receivers>();
    for (Component* c : GetEntity().GetComponents<Component>()) {
        auto* receiver = dynamic_cast<IPlayerInputReceiver*>(c);
        if (!receiver) continue;
        Receiver& r = found->emplace_back(Receiver{c, {}});
        // One entry per message, empty or not, so that handlers[index] lines up with the action's
        // index.
        for (const std::string& message : messages_) r.handlers.push_back(receiver->InputHandler(message));
    }
    receivers_ = std::move(found);
    receiversVersion_ = version;
    return receivers_;
}

void PlayerInput::Send(const InputAction& action, std::size_t index, const InputActionContext& context) {
    if (!IsActiveAndEnabled()) return;
    // Buttons report only being performed; other action types also deliver the cancel, with the
    // value it carries.
    if (context.Canceled() && action.Type() == InputActionType::Button) return;
    // Held for the delivery: a receiver may add or destroy components meanwhile.
    const std::shared_ptr<const Receivers> receivers = CurrentReceivers();
    for (const Receiver& r : *receivers)
        if (r.component && r.component->IsActiveAndEnabled() && r.handlers[index])
            r.handlers[index](context.Value());
}

}  // namespace engine
