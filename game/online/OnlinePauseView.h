#pragma once
// The match's pause panel: the settings window and the leave confirmation. The online match never
// stops time; pausing only swaps the match HUD for this panel.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/online/IHideForcibly.h"
#include "game/widgets/SettingsView.h"

class OnlinePauseView : public engine::Component, public IHideForcibly {
public:
    // ---- set in the template ----
    engine::Ref<engine::Entity> pausePanel;
    engine::Ref<engine::Entity> settingsWindow;
    engine::Ref<engine::Entity> sureExitWindow;
    engine::Ref<engine::Button> leaveButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> closePauseButton;
    engine::Ref<engine::Button> closeExitButton;
    engine::Ref<engine::Button> yesLeeveButton;
    engine::Ref<engine::Button> noStayButton;
    engine::Ref<::SettingsView> settingsView;

    ::SettingsView* SettingsView() const { return settingsView.Get(); }

    void ShowPause();
    // Back to the match: the cursor locked, the HUD, emote panel and controls shown.
    void HidePause();
    void ShowExitWindow();
    void HideOnGameOver();
    // The confirmation's yes: shuts the runner down and loads the online lobby.
    void Leave();
    void HideForcibly() override;

    bool IsShown() const;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void ResetWindows();

    struct Bound {
        engine::Ref<engine::Button> button;
        engine::SubscriptionId id = 0;
    };
    Bound bound_[6];
};
