#pragma once
// The typed wrapper over the game's input description (PlayerControls.h): reads it into an action
// asset of its own and names its two maps, their actions and its four control schemes.
//
// One per user: every wrapper reads the description anew, so several of them enable, mask and
// report on their own over the same devices. The constructor enables nothing, and fails loudly (an
// error in the log and engine::InputDescriptionError) when the description lacks a map or an
// action that the wrapper names.
//
// Listeners added with AddCallbacks get their On... operation for the start, perform and cancel
// phases of the matching action. A listener that is an engine object lapses with it: once it is
// destroyed it is never called again and its registration is dropped; other listeners remove
// themselves before they go. Dispose (and destruction) removes every listener and releases the
// asset; after it the actions and maps read as absent and the operations do nothing.
//
// The map views Player and UI belong to their wrapper (they cannot be copied out of it).
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputControlScheme.h"
#include "game/input/IPlayerActions.h"
#include "game/input/IUIActions.h"

namespace engine {
class InputDevices;
}

class PlayerInputActions {
public:
    // Reads the embedded description.
    PlayerInputActions();
    // Reads another description that has the same maps and actions.
    explicit PlayerInputActions(std::string_view description);
    ~PlayerInputActions();
    PlayerInputActions(const PlayerInputActions&) = delete;
    PlayerInputActions& operator=(const PlayerInputActions&) = delete;

    // The asset read from the description; empty after Dispose.
    const std::shared_ptr<engine::InputActionAsset>& asset() const { return asset_; }

    // Enables or disables every map of the asset.
    void Enable();
    void Disable();
    void Dispose();

private:
    template <class Listener>
    struct Registration {
        Listener* listener = nullptr;
        std::weak_ptr<const void> life;  // the listener's, when it is an engine object
        bool tracked = false;
        std::vector<engine::Subscription> subscriptions;
        bool Lapsed() const { return tracked && life.expired(); }
    };

public:
    // A view of one map: its actions and its listeners.
    template <class Listener, std::size_t N>
    class MapActions {
    public:
        MapActions(const MapActions&) = delete;
        MapActions& operator=(const MapActions&) = delete;

        engine::InputActionMap* Get() const;
        void Enable() const;
        void Disable() const;
        bool enabled() const;

        // Ignored for no listener or one already added.
        void AddCallbacks(Listener* instance) const;
        void RemoveCallbacks(Listener* instance) const;
        // Removes every listener, then adds `instance`.
        void SetCallbacks(Listener* instance) const;

    protected:
        using ActionField = engine::Ref<engine::InputAction> PlayerInputActions::*;
        struct Route {
            ActionField action;
            void (Listener::*operation)(const engine::InputActionContext&);
        };
        MapActions(PlayerInputActions& wrapper, engine::Ref<engine::InputActionMap> PlayerInputActions::*map,
                   std::vector<Registration<Listener>> PlayerInputActions::*listeners,
                   std::array<Route, N> routes)
            : wrapper_(wrapper), map_(map), listeners_(listeners), routes_(routes) {}
        engine::InputAction* Action(ActionField field) const;

    private:
        PlayerInputActions& wrapper_;
        engine::Ref<engine::InputActionMap> PlayerInputActions::*map_;
        std::vector<Registration<Listener>> PlayerInputActions::*listeners_;
        std::array<Route, N> routes_;
    };

    class PlayerActions : public MapActions<IPlayerActions, 9> {
    public:
        engine::InputAction* Move() const { return Action(&PlayerInputActions::m_Player_Move); }
        engine::InputAction* Look() const { return Action(&PlayerInputActions::m_Player_Look); }
        engine::InputAction* Jump() const { return Action(&PlayerInputActions::m_Player_Jump); }
        engine::InputAction* Pause() const { return Action(&PlayerInputActions::m_Player_Pause); }
        engine::InputAction* Fire() const { return Action(&PlayerInputActions::m_Player_Fire); }
        engine::InputAction* Touch0() const { return Action(&PlayerInputActions::m_Player_Touch0); }
        engine::InputAction* Touch0Delta() const { return Action(&PlayerInputActions::m_Player_Touch0Delta); }
        engine::InputAction* Touch1Delta() const { return Action(&PlayerInputActions::m_Player_Touch1Delta); }
        engine::InputAction* Touch() const { return Action(&PlayerInputActions::m_Player_Touch); }

    private:
        friend class PlayerInputActions;
        explicit PlayerActions(PlayerInputActions& wrapper);
    };

    class UIActions : public MapActions<IUIActions, 10> {
    public:
        engine::InputAction* Navigate() const { return Action(&PlayerInputActions::m_UI_Navigate); }
        engine::InputAction* Submit() const { return Action(&PlayerInputActions::m_UI_Submit); }
        engine::InputAction* Cancel() const { return Action(&PlayerInputActions::m_UI_Cancel); }
        engine::InputAction* Point() const { return Action(&PlayerInputActions::m_UI_Point); }
        engine::InputAction* Click() const { return Action(&PlayerInputActions::m_UI_Click); }
        engine::InputAction* ScrollWheel() const { return Action(&PlayerInputActions::m_UI_ScrollWheel); }
        engine::InputAction* MiddleClick() const { return Action(&PlayerInputActions::m_UI_MiddleClick); }
        engine::InputAction* RightClick() const { return Action(&PlayerInputActions::m_UI_RightClick); }
        engine::InputAction* TrackedDevicePosition() const {
            return Action(&PlayerInputActions::m_UI_TrackedDevicePosition);
        }
        engine::InputAction* TrackedDeviceOrientation() const {
            return Action(&PlayerInputActions::m_UI_TrackedDeviceOrientation);
        }

    private:
        friend class PlayerInputActions;
        explicit UIActions(PlayerInputActions& wrapper);
    };

    const PlayerActions Player{*this};
    const UIActions UI{*this};

    // The schemes "KeyboardMouse", "Gamepad", "Xbox Controller" and "PS4 Controller"; each one's
    // position is found on first use and kept. A scheme the description lacks (or a disposed
    // wrapper) throws engine::InputDescriptionError.
    engine::InputControlScheme KeyboardMouseScheme() const;
    engine::InputControlScheme GamepadScheme() const;
    engine::InputControlScheme XboxControllerScheme() const;
    engine::InputControlScheme PS4ControllerScheme() const;

    // The asset's own operations.
    std::vector<const engine::InputBinding*> bindings() const;
    engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
    std::optional<std::string> bindingMask() const;
    void SetBindingMask(std::optional<std::string> group);
    engine::InputDevices* devices() const;
    void SetDevices(engine::InputDevices& devices);
    std::vector<engine::InputControlScheme> controlSchemes() const;
    bool Contains(const engine::InputAction& action) const;
    // Every action of both maps, in description order.
    std::vector<engine::InputAction*> Actions() const;

private:
    engine::InputControlScheme Scheme(int& index, std::string_view name) const;

    std::shared_ptr<engine::InputActionAsset> asset_;

    engine::Ref<engine::InputActionMap> m_Player;
    engine::Ref<engine::InputAction> m_Player_Move, m_Player_Look, m_Player_Jump, m_Player_Pause,
        m_Player_Fire, m_Player_Touch0, m_Player_Touch0Delta, m_Player_Touch1Delta, m_Player_Touch;
    engine::Ref<engine::InputActionMap> m_UI;
    engine::Ref<engine::InputAction> m_UI_Navigate, m_UI_Submit, m_UI_Cancel, m_UI_Point, m_UI_Click,
        m_UI_ScrollWheel, m_UI_MiddleClick, m_UI_RightClick, m_UI_TrackedDevicePosition,
        m_UI_TrackedDeviceOrientation;

    std::vector<Registration<IPlayerActions>> m_PlayerActionsCallbackInterfaces;
    std::vector<Registration<IUIActions>> m_UIActionsCallbackInterfaces;

    mutable int m_KeyboardMouseSchemeIndex = -1;
    mutable int m_GamepadSchemeIndex = -1;
    mutable int m_XboxControllerSchemeIndex = -1;
    mutable int m_PS4ControllerSchemeIndex = -1;
};
