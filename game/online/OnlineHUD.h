#pragma once
// The match's on-screen controls (template "OnlineHUD"): joystick, look zone and jump button bound
// to the local avatar's input. The hub spawns one per match when the local avatar spawns; it goes
// with the match scene.
//
// On a desktop the object is still spawned and constructed (the sensitivity and the cursor lock
// need it) but the panel of controls never shows. The sensitivity setter this HUD adds to the pause
// view's settings panel is removed when the HUD goes, so a later match's change never reaches this
// match's controller.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/input/VirtualButtonsContainer.h"
#include "game/widgets/SettingsView.h"

namespace Network {
class OnlineThirdPersonController;
}

class OnlineHUD : public engine::Component {
public:
    // ---- set in the template ----
    engine::Ref<VirtualButtonsContainer> _virtualButtons;
    engine::Ref<engine::Entity> hudPanel;

    // Binds the controls to the avatar, hands the saved sensitivity to its controller, locks the
    // cursor and leaves the panel hidden until the round starts.
    void Construct(Network::OnlineThirdPersonController& thirdPersonController);
    // Shows the panel of controls, on a touch device only.
    void ShowHud();
    void HidePanel();
    void ResetJoystick();

    bool IsPanelShown() const;
    ::SettingsView* SettingsView() const { return _settingsView.Get(); }

    void OnDestroyed() override;

private:
    void Unsubscribe();

    engine::Ref<::SettingsView> _settingsView;
    engine::SubscriptionId sensId_ = 0;
};
