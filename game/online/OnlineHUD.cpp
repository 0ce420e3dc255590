/*
 * Ties one match's avatar to controls and settings that know nothing of it. Construct looks up the
 * avatar's input, routes the on-screen controls to it, subscribes its controller to the settings
 * panel and ends with the cursor locked and the panel hidden. The subscription is the one link
 * that reaches outside this object, so Unsubscribe cuts it on a rebind and on destruction.
 */
#include "game/online/OnlineHUD.h"

#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlinePauseView.h"
#include "game/online/OnlinePlayerInput.h"
#include "game/online/OnlineThirdPersonController.h"
#include "game/persistence/Progress.h"

void OnlineHUD::Construct(Network::OnlineThirdPersonController& thirdPersonController) {
    EntryPoint* root = EntryPoint::Instance();
    engine::Ref<Network::OnlinePlayerInput> input =
        thirdPersonController.GetEntity().GetComponent<Network::OnlinePlayerInput>();
    OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr;
    ::OnlinePauseView* pause = hub ? hub->OnlinePauseView() : nullptr;
    Unsubscribe();  // a second Construct moves the setter instead of doubling it
    // Replaced only after Unsubscribe, which needs the old reference to remove the old setter.
    _settingsView = pause ? pause->SettingsView() : nullptr;

    if (Network::OnlinePlayerInput* in = input.Get()) {
        if (auto* controls = _virtualButtons.Get())
            controls->Construct(
                *in,
                [input](glm::vec2 v) {
                    // Each callback tests its reference, so input arriving after the avatar has
                    // gone is dropped.
                    if (input) input->Move_Input(v);
                },
                [input](glm::vec2 v) {
                    if (input) input->Look_Input(v);
                },
                [input](bool b) {
                    if (input) input->Jump_Input(b);
                });
    } else {
        engine::Log::Warning("OnlineHUD: the avatar has no input; the on-screen controls reach nothing");
    }

    if (::SettingsView* settings = _settingsView.Get()) {
        settings->Construct();
        engine::Ref<Network::OnlineThirdPersonController> target = &thirdPersonController;
        // Owned by this HUD and removed with it: the pause view outlives the match.
        sensId_ = settings->OnSens.Add(*this, [target](float value) {
            if (target) target->SetSensitivity(value);
        });
        // Follows the Add above so that the setter is already in place when the saved value is
        // applied.
        if (root) settings->ChangeSensitivity(root->Progress().settings.sensitivity);
    } else {
        engine::Log::Warning(
            "OnlineHUD: the hub has no pause settings; the saved sensitivity is not applied");
    }

    if (root) root->Cursor().Lock();
    HidePanel();
}

void OnlineHUD::ShowHud() {
    // A desktop plays with keyboard and mouse: the controls' panel never shows there.
    EntryPoint* root = EntryPoint::Instance();
    // With no root the device is unknown and the panel stays hidden, as on a desktop.
    if (!root || !root->IsMobile()) return;
    if (auto* panel = hudPanel.Get()) panel->SetActive(true);
}

void OnlineHUD::HidePanel() {
    if (auto* panel = hudPanel.Get()) panel->SetActive(false);
}

void OnlineHUD::ResetJoystick() {
    if (auto* controls = _virtualButtons.Get()) controls->ResetJoystick();
}

bool OnlineHUD::IsPanelShown() const {
    const engine::Entity* panel = hudPanel.Get();
    return panel && panel->ActiveSelf();
}

void OnlineHUD::Unsubscribe() {
    if (auto* settings = _settingsView.Get())
        if (sensId_ != 0) settings->OnSens.Remove(sensId_);
    // Zero stands for no subscription, so calling this again, as OnDestroyed may after a rebind,
    // removes nothing twice.
    sensId_ = 0;
}

void OnlineHUD::OnDestroyed() { Unsubscribe(); }
