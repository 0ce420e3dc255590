#include "game/core/ApplicationPause.h"

#include "engine/core/World.h"

void ApplicationPause::OnCreate() {
    timeScaleSet_ = GetWorld().OnTimeScaleSet().Subscribe([this](float scale) { OnTimeScaleSet(scale); });
}

void ApplicationPause::PauseGame() {
    if (!paused_) {
        timeScale_ = GetWorld().TimeScale();
        paused_ = true;
    }
    applying_ = true;
    GetWorld().SetTimeScale(0.0f);
    applying_ = false;
    OnPause.Invoke();
}

void ApplicationPause::ResumeGame() {
    if (paused_) {
        paused_ = false;
        applying_ = true;
        GetWorld().SetTimeScale(timeScale_);
        applying_ = false;
    }
    OnFocus.Invoke();
}

void ApplicationPause::OnTimeScaleSet(float scale) {
    if (!paused_ || applying_) return;
    // The game asked while we hold time still: remember its wish for the resume, stay at 0 (in the
    // same call, so no game time passes in between).
    timeScale_ = scale;
    applying_ = true;
    GetWorld().SetTimeScale(0.0f);
    applying_ = false;
}
