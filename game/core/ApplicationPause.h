#pragma once
// Pauses the game while the application is covered (an advert takes the screen); scenes bind its
// operations. While paused, the game's own time-scale requests (a scene load's 1, a result
// screen's 0) are kept rather than applied, so time stays still under the cover, and the resume
// brings back the last one the game asked for.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ApplicationPause : public engine::Component {
public:
    engine::BoundEvent<> OnPause;
    engine::BoundEvent<> OnFocus;

    void Construct() {}
    // Keeps the current time scale, stops time and raises OnPause. A second pause while paused
    // keeps the scale kept by the first, so the resume brings back the running speed.
    void PauseGame();
    // Restores the kept time scale and raises OnFocus. Without a pause before it the time scale
    // stays as it is: the kept value would be 0 and freeze the game.
    void ResumeGame();

    bool IsPaused() const { return paused_; }
    float KeptTimeScale() const { return timeScale_; }

    void OnCreate() override;

private:
    void OnTimeScaleSet(float scale);

    float timeScale_ = 0.0f;
    bool paused_ = false;
    bool applying_ = false;  // our own SetTimeScale, not the game's
    engine::Subscription timeScaleSet_;
};
