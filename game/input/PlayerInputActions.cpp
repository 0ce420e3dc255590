/*
 * Wraps one action asset in typed views. The constructor parses the description and resolves each
 * map and action once; the views then reach those fields through pointers to members, so one
 * template serves both maps. Adding a listener subscribes one closure per action and phase and
 * keeps the subscriptions in a registration, whose removal ends them. Whether asset_ is held
 * decides everything else: once Dispose has released it, look-ups answer null or empty, or throw
 * where the caller asked for that.
 */
#include "game/input/PlayerInputActions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/input/PlayerControls.h"

using engine::InputAction;
using engine::InputActionContext;

PlayerInputActions::PlayerInputActions() : PlayerInputActions(PlayerControls::Json()) {}

// Player and UI are declared before asset_, so they are initialised first. That works because
// their constructors only store a reference, member pointers and the routes; they must not touch
// the asset or the action fields there.
PlayerInputActions::PlayerInputActions(std::string_view description)
    : asset_(engine::InputActionAsset::FromJson(description)) {
    // Every look-up throws when the name is missing: a wrapper never stands half made.
    m_Player = asset_->FindActionMap("Player", true);
    m_Player_Move = m_Player->FindAction("Move", true);
    m_Player_Look = m_Player->FindAction("Look", true);
    m_Player_Jump = m_Player->FindAction("Jump", true);
    m_Player_Pause = m_Player->FindAction("Pause", true);
    m_Player_Fire = m_Player->FindAction("Fire", true);
    m_Player_Touch0 = m_Player->FindAction("Touch0", true);
    m_Player_Touch0Delta = m_Player->FindAction("Touch0Delta", true);
    m_Player_Touch1Delta = m_Player->FindAction("Touch1Delta", true);
    m_Player_Touch = m_Player->FindAction("Touch", true);
    m_UI = asset_->FindActionMap("UI", true);
    m_UI_Navigate = m_UI->FindAction("Navigate", true);
    m_UI_Submit = m_UI->FindAction("Submit", true);
    m_UI_Cancel = m_UI->FindAction("Cancel", true);
    m_UI_Point = m_UI->FindAction("Point", true);
    m_UI_Click = m_UI->FindAction("Click", true);
    m_UI_ScrollWheel = m_UI->FindAction("ScrollWheel", true);
    m_UI_MiddleClick = m_UI->FindAction("MiddleClick", true);
    m_UI_RightClick = m_UI->FindAction("RightClick", true);
    m_UI_TrackedDevicePosition = m_UI->FindAction("TrackedDevicePosition", true);
    m_UI_TrackedDeviceOrientation = m_UI->FindAction("TrackedDeviceOrientation", true);
}

PlayerInputActions::~PlayerInputActions() { Dispose(); }

void PlayerInputActions::Enable() {
    if (asset_) asset_->Enable();
}

void PlayerInputActions::Disable() {
    if (asset_) asset_->Disable();
}

// Can run more than once, as it does when the destructor follows an explicit call: the second pass
// clears empty lists and resets an empty pointer. The map and action fields keep their old values,
// so code that reads them has to test asset_ first.
void PlayerInputActions::Dispose() {
    // Listeners first: their subscriptions live in the asset's actions.
    m_PlayerActionsCallbackInterfaces.clear();
    m_UIActionsCallbackInterfaces.clear();
    asset_.reset();
}

// ---- map views ----

template <class Listener, std::size_t N>
InputAction* PlayerInputActions::MapActions<Listener, N>::Action(ActionField field) const {
    // The test is on the wrapper's own asset_: even while a caller still holds the asset through
    // asset(), a disposed wrapper answers null here.
    return wrapper_.asset_ ? (wrapper_.*field).Get() : nullptr;
}

template <class Listener, std::size_t N>
engine::InputActionMap* PlayerInputActions::MapActions<Listener, N>::Get() const {
    return wrapper_.asset_ ? (wrapper_.*map_).Get() : nullptr;
}

template <class Listener, std::size_t N>
void PlayerInputActions::MapActions<Listener, N>::Enable() const {
    if (auto* map = Get()) map->Enable();
}

template <class Listener, std::size_t N>
void PlayerInputActions::MapActions<Listener, N>::Disable() const {
    if (auto* map = Get()) map->Disable();
}

template <class Listener, std::size_t N>
bool PlayerInputActions::MapActions<Listener, N>::enabled() const {
    return Get() && Get()->Enabled();
}

// Registers a listener for all routes of this map. The registration is built completely before it
// joins the list, so an exception on the way drops it together with the subscriptions made so far.
template <class Listener, std::size_t N>
void PlayerInputActions::MapActions<Listener, N>::AddCallbacks(Listener* instance) const {
    auto& list = wrapper_.*listeners_;
    // Lapsed entries must go before the duplicate test below: a new listener can get the address
    // of a destroyed one and would be taken for already added.
    std::erase_if(list, [](const Registration<Listener>& r) { return r.Lapsed(); });
    if (!instance || !Get()) return;
    if (std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.listener == instance; })) return;
    Registration<Listener> registration;
    registration.listener = instance;
    // The listener interface does not derive from engine::Object, so this is a cross-cast at run
    // time. It gives null for a plain listener, which stays untracked and has to be removed by its
    // owner before it is destroyed.
    if (const auto* object = dynamic_cast<const engine::Object*>(instance)) {
        registration.life = object->LifeToken();
        registration.tracked = true;
    }
    for (const Route& route : routes_) {
        // Not null here: Get() has shown that asset_ is held, and the constructor does not
        // complete unless each routed action was found.
        InputAction* action = Action(route.action);
        // The closure takes its own copies of the life token and the flag, because the local
        // registration is moved away at the end and references to it would dangle.
        auto call = [instance, life = registration.life, tracked = registration.tracked,
                     operation = route.operation](const InputActionContext& context) {
            // The flag is needed beside the token: a default-made weak_ptr also counts as expired,
            // so testing the token alone would silence every untracked listener.
            if (tracked && life.expired()) return;  // the listener was destroyed
            (instance->*operation)(context);
        };
        // The same closure serves the three phases, so the listener tells them apart by the
        // context. A full registration holds 9 x 3 = 27 subscriptions for Player and 10 x 3 = 30
        // for UI.
        registration.subscriptions.push_back(action->OnStarted().Subscribe(call));
        registration.subscriptions.push_back(action->OnPerformed().Subscribe(call));
        registration.subscriptions.push_back(action->OnCanceled().Subscribe(call));
    }
    list.push_back(std::move(registration));
}

template <class Listener, std::size_t N>
void PlayerInputActions::MapActions<Listener, N>::RemoveCallbacks(Listener* instance) const {
    // Dropping a registration ends its subscriptions.
    std::erase_if(wrapper_.*listeners_,
                  [&](const Registration<Listener>& r) { return r.Lapsed() || r.listener == instance; });
}

// Passing null just leaves the map without listeners, since the list is cleared before
// AddCallbacks ignores the null.
template <class Listener, std::size_t N>
void PlayerInputActions::MapActions<Listener, N>::SetCallbacks(Listener* instance) const {
    (wrapper_.*listeners_).clear();
    AddCallbacks(instance);
}

// The member bodies are defined in this source file, so these instantiations provide the code that
// other files link to. The counts must match the base classes in the header and the route tables
// below; a table with too few rows would still compile and leave null member pointers at its end.
template class PlayerInputActions::MapActions<IPlayerActions, 9>;
template class PlayerInputActions::MapActions<IUIActions, 10>;

// Each row ties an action field to the operation it calls. All operations share one signature, so
// the compiler does not notice two swapped rows.
PlayerInputActions::PlayerActions::PlayerActions(PlayerInputActions& wrapper)
    : MapActions(wrapper, &PlayerInputActions::m_Player,
                 &PlayerInputActions::m_PlayerActionsCallbackInterfaces,
                 {{
                     {&PlayerInputActions::m_Player_Move, &IPlayerActions::OnMove},
                     {&PlayerInputActions::m_Player_Look, &IPlayerActions::OnLook},
                     {&PlayerInputActions::m_Player_Jump, &IPlayerActions::OnJump},
                     {&PlayerInputActions::m_Player_Pause, &IPlayerActions::OnPause},
                     {&PlayerInputActions::m_Player_Fire, &IPlayerActions::OnFire},
                     {&PlayerInputActions::m_Player_Touch0, &IPlayerActions::OnTouch0},
                     {&PlayerInputActions::m_Player_Touch0Delta, &IPlayerActions::OnTouch0Delta},
                     {&PlayerInputActions::m_Player_Touch1Delta, &IPlayerActions::OnTouch1Delta},
                     {&PlayerInputActions::m_Player_Touch, &IPlayerActions::OnTouch},
                 }}) {}

// The listener list is separate from the Player map's, so SetCallbacks on one view leaves the
// other's listeners alone.
PlayerInputActions::UIActions::UIActions(PlayerInputActions& wrapper)
    : MapActions(
          wrapper, &PlayerInputActions::m_UI, &PlayerInputActions::m_UIActionsCallbackInterfaces,
          {{
              {&PlayerInputActions::m_UI_Navigate, &IUIActions::OnNavigate},
              {&PlayerInputActions::m_UI_Submit, &IUIActions::OnSubmit},
              {&PlayerInputActions::m_UI_Cancel, &IUIActions::OnCancel},
              {&PlayerInputActions::m_UI_Point, &IUIActions::OnPoint},
              {&PlayerInputActions::m_UI_Click, &IUIActions::OnClick},
              {&PlayerInputActions::m_UI_ScrollWheel, &IUIActions::OnScrollWheel},
              {&PlayerInputActions::m_UI_MiddleClick, &IUIActions::OnMiddleClick},
              {&PlayerInputActions::m_UI_RightClick, &IUIActions::OnRightClick},
              {&PlayerInputActions::m_UI_TrackedDevicePosition, &IUIActions::OnTrackedDevicePosition},
              {&PlayerInputActions::m_UI_TrackedDeviceOrientation, &IUIActions::OnTrackedDeviceOrientation},
          }}) {}

// ---- schemes and the asset's operations ----

engine::InputControlScheme PlayerInputActions::Scheme(int& index, std::string_view name) const {
    // An index of -1 means not found yet. `index` refers to the caller's mutable field, so a
    // position found here is kept for later calls, while a result of -1 leads to a new search next
    // time.
    if (asset_ && index == -1) index = asset_->FindControlSchemeIndex(name);
    // asset_ is tested again because a position kept from before Dispose, say 2, would pass the
    // index test with no asset to read from.
    if (!asset_ || index < 0) {
        const std::string message = engine::Str("PlayerInputActions: no control scheme \"", name, "\"");
        engine::Log::Error(message);
        throw engine::InputDescriptionError(message);
    }
    return asset_->ControlSchemes()[index];
}

engine::InputControlScheme PlayerInputActions::KeyboardMouseScheme() const {
    return Scheme(m_KeyboardMouseSchemeIndex, "KeyboardMouse");
}
engine::InputControlScheme PlayerInputActions::GamepadScheme() const {
    return Scheme(m_GamepadSchemeIndex, "Gamepad");
}
engine::InputControlScheme PlayerInputActions::XboxControllerScheme() const {
    return Scheme(m_XboxControllerSchemeIndex, "Xbox Controller");
}
engine::InputControlScheme PlayerInputActions::PS4ControllerScheme() const {
    return Scheme(m_PS4ControllerSchemeIndex, "PS4 Controller");
}

// This and the operations below forward to the asset. After Dispose the getters answer with an
// empty value and the setters drop the call silently; FindAction is the one that can throw.
std::vector<const engine::InputBinding*> PlayerInputActions::bindings() const {
    return asset_ ? asset_->Bindings() : std::vector<const engine::InputBinding*>{};
}

InputAction* PlayerInputActions::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    if (asset_) return asset_->FindAction(actionNameOrId, throwIfNotFound);
    // A disposed wrapper still honours the flag: it logs and throws for a caller that relies on a
    // result, and returns null for one that checks.
    if (throwIfNotFound) {
        const std::string message =
            engine::Str("PlayerInputActions: disposed; no action \"", actionNameOrId, "\"");
        engine::Log::Error(message);
        throw engine::InputDescriptionError(message);
    }
    return nullptr;
}

std::optional<std::string> PlayerInputActions::bindingMask() const {
    return asset_ ? asset_->BindingMask() : std::nullopt;
}
void PlayerInputActions::SetBindingMask(std::optional<std::string> group) {
    if (asset_) asset_->SetBindingMask(std::move(group));
}
engine::InputDevices* PlayerInputActions::devices() const { return asset_ ? asset_->Devices() : nullptr; }
void PlayerInputActions::SetDevices(engine::InputDevices& devices) {
    if (asset_) asset_->UseDevices(devices);
}
std::vector<engine::InputControlScheme> PlayerInputActions::controlSchemes() const {
    return asset_ ? asset_->ControlSchemes() : std::vector<engine::InputControlScheme>{};
}
// False after Dispose, even for an action that came from this wrapper's asset.
bool PlayerInputActions::Contains(const InputAction& action) const {
    return asset_ && asset_->Contains(action);
}
std::vector<InputAction*> PlayerInputActions::Actions() const {
    return asset_ ? asset_->Actions() : std::vector<InputAction*>{};
}
