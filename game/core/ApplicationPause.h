#pragma once
// Pauses the game when the application is sent to the background; scenes bind its operations.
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

private:
    float timeScale_ = 0.0f;
    bool paused_ = false;
};
