#pragma once
// The match HUD of the hub: flask, hider and key counters, the round timer, the short notice of a
// caught player's name and the pause button. On a desktop Tab toggles the cursor lock. It lives as
// long as the hub, so its fields run on from one match to the next.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/online/IHideForcibly.h"

class OnlineGameplayHUDView : public engine::Component, public IHideForcibly {
public:
    // ---- set in the template ----
    engine::Ref<engine::Label> _flaskCounterText;
    engine::Ref<engine::Label> _peopleCounterText;
    engine::Ref<engine::Label> _keyCounterText;
    engine::Ref<engine::Entity> _gamePlayHud;
    engine::Ref<engine::Label> _timerText;
    engine::Ref<engine::Label> _catchedPlayerName;
    engine::Ref<engine::Button> pauseButton;

    static constexpr float kNoticeSeconds = 3.0f;

    void SetFlasks(int count);
    void SetPeople(int count, int max);
    void SetKeys(int count, int max);
    void ShowGamePlayHud();
    void HideGamePlayHud();
    void SetTimerText(float time);
    // Shows the caught player's name for three seconds; a second notice replaces the first.
    void SetCatchedPlayer(const std::string& nameCatched);
    void ClearHider();
    void HideForcibly() override;

    bool IsShown() const;
    bool IsLock() const { return isLock; }
    // The round timer's text: whole seconds from 10 up, seconds and hundredths below; never
    // negative.
    static std::string TimerText(float time);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void PressPause();

    engine::RoutineHandle _hider = 0;
    bool isLock = false;
    bool tabHeld_ = false;  // Tab was down last frame: its release toggles the lock
    engine::Ref<engine::Button> pauseBound_;
    engine::SubscriptionId pauseId_ = 0;
};
