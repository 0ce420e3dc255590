/*
 * Connects the player's controller with the on-screen controls, the pause panel and the settings.
 * Construct does the wiring: buttons and virtual controls write to the character's inputs, while
 * the controller's pause and continue events come back to Pause and Continue. Those two keep
 * _isPause, the world's time scale, the panel and the cursor in step.
 */
#include "game/hud/HUD.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/EntryPoint.h"
#include "game/hud/MenuExit.h"
#include "game/input/CharacterInputs.h"
#include "game/persistence/Progress.h"
#include "game/player/ThirdPersonController.h"

void HUD::LockCursor(bool locked) {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    if (locked)
        root->Cursor().Lock();
    else
        root->Cursor().Unlock();
}

void HUD::Construct(ThirdPersonController& controller, bool menuButton) {
    if (auto* button = _pauseMenuButton.Get()) {
        // The flag only decides whether the button is switched on here; the listener is added
        // either way.
        if (menuButton) button->GetEntity().SetActive(true);
        button->onClick.AddListener(*this, [this] { LoadMenu(); });
    }

    // The on-screen controls write to the controller's input holder; they lapse with it.
    engine::Ref<CharacterInputs> inputs = controller.GetEntity().GetComponent<CharacterInputs>();
    if (CharacterInputs* in = inputs.Get()) {
        if (auto* button = _continueButton.Get())
            button->buttonStateOutputEvent.AddListener(*in, [inputs](bool pressed) {
                // The lambdas hold a weak reference and test it on each call, because the controls
                // may outlive the character.
                if (inputs) inputs->PauseInput(pressed);
            });
        EntryPoint* root = EntryPoint::Instance();
        if (root && root->IsMobile()) {
            if (auto* controls = _virtualButtons.Get()) {
                // The virtual controls are switched on and wired on mobile only; elsewhere this
                // method leaves them as the template set them.
                controls->GetEntity().SetActive(true);
                controls->Construct(
                    *in,
                    [inputs](glm::vec2 v) {
                        if (inputs) inputs->MoveInput(v);
                    },
                    [inputs](glm::vec2 v) {
                        if (inputs) inputs->LookInput(v);
                    },
                    [inputs](bool b) {
                        if (inputs) inputs->JumpInput(b);
                    },
                    [inputs](bool b) {
                        if (inputs) inputs->PauseInput(b);
                    });
            }
        }
    } else {
        engine::Log::Warning(
            "HUD: the player's controller has no input holder; the HUD's buttons reach nothing");
    }

    controller.OnPause.Add(*this, [this] { Pause(); });
    controller.OnContinue.Add(*this, [this] { Continue(); });

    if (auto* settings = _settingsView.Get()) {
        settings->Construct();
        engine::Ref<ThirdPersonController> target = &controller;
        // Registered before the saved sensitivity is applied below, so a value raised by that call
        // finds its listener.
        settings->OnSens.Add(controller, [target](float value) {
            if (target) target->SetSensitivity(value);
        });
        if (EntryPoint* root = EntryPoint::Instance())
            settings->ChangeSensitivity(root->Progress().settings.sensitivity);
    }
    LockCursor(true);
}

void HUD::Pause() {
    // A time scale of 0 means the game already stands still, through an earlier pause or the
    // result screen; pausing again would put the panel over that screen.
    if (GetWorld().TimeScale() == 0.0f || !_canDoPause) return;
    _isPause = true;
    GetWorld().SetTimeScale(0.0f);
    if (_pausePanel) _pausePanel->SetActive(true);
    LockCursor(false);
}

void HUD::Continue() {
    // Undoes only a stop made by Pause. The result screen freezes time without setting _isPause,
    // so a continue event alone does not restart a finished match.
    if (!_isPause) return;
    _isPause = false;
    GetWorld().SetTimeScale(1.0f);
    if (_pausePanel) _pausePanel->SetActive(false);
    LockCursor(true);
}

void HUD::LoadMenu() {
    if (_pauseMenuButton) {
        // The button's interactable state doubles as the mark that leaving has begun, so a second
        // call does nothing.
        if (!_pauseMenuButton->Interactable()) return;  // already leaving
        _pauseMenuButton->SetInteractable(false);
    }
    LeaveForMenu(GetWorld(), true);
}

void HUD::SetMobileActive(bool isActive) {
    if (!_virtualButtons) return;
    _virtualButtons->GetEntity().SetActive(isActive);
    // Hiding the controls also resets the joystick; showing them does not.
    if (!isActive) _virtualButtons->ResetJoystick();
}

// GameOver calls this just before it deactivates the HUD's entity.
void HUD::ResetJoystick() {
    if (_virtualButtons) _virtualButtons->ResetJoystick();
}
