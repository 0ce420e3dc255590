#pragma once
// The player's HUD in a level: the pause panel with its continue and menu buttons, the settings
// panel, the on-screen controls and the cursor lock, bound to the player's controller.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/input/UIVirtualButton.h"
#include "game/input/VirtualButtonsContainer.h"
#include "game/widgets/SettingsView.h"

class ThirdPersonController;

class HUD : public engine::Component {
public:
    engine::Ref<UIVirtualButton> _continueButton;
    engine::Ref<engine::Entity> _pausePanel;
    engine::Ref<engine::Button> _pauseMenuButton;
    engine::Ref<::SettingsView> _settingsView;
    engine::Ref<VirtualButtonsContainer> _virtualButtons;

    // Binds the HUD to the player's controller: the continue button and the on-screen controls
    // write to the controller's input holder, its pause events drive the pause panel, the settings
    // panel's sensitivity goes to it (starting with the saved value), and the cursor is locked.
    // menuButton shows the pause panel's menu button; otherwise it stays as the template has it.
    void Construct(ThirdPersonController& controller, bool menuButton);

    // Pauses only when the game runs (time scale not 0) and pausing is allowed.
    void Pause();
    void Continue();
    // Leaves for the menu; nothing of the level is saved.
    void LoadMenu();
    void SetMobileActive(bool isActive);
    void SetCanPause(bool canPause) { _canDoPause = canPause; }
    void ResetJoystick();

    bool IsPause() const { return _isPause; }
    bool CanDoPause() const { return _canDoPause; }

private:
    void LockCursor(bool locked);
    bool _isPause = false;
    bool _canDoPause = true;
    bool menuBound_ = false;
};
