#pragma once
// The course clock: counts up in game time from the time it was set up with until stopped, shown
// as minutes and seconds. Without Construct it never ticks.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class GameTimer : public engine::Component {
public:
    engine::Ref<engine::Label> _timerText;

    void Construct(float time);
    void StopTimer();
    float GameTime() const { return _time; }
    bool IsTicking() const { return _isTick; }

    void OnFrame() override;

private:
    void Draw();

    float _time = 0.0f;
    bool _isTick = false;
};
