#include "game/core/ApplicationPause.h"

#include "engine/core/Time.h"

void ApplicationPause::PauseGame() {
    if (!paused_) {
        timeScale_ = engine::Time::TimeScale();
        paused_ = true;
    }
    engine::Time::SetTimeScale(0.0f);
    OnPause.Invoke();
}

void ApplicationPause::ResumeGame() {
    if (paused_) {
        engine::Time::SetTimeScale(timeScale_);
        paused_ = false;
    }
    OnFocus.Invoke();
}
