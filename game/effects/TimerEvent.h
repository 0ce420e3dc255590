#pragma once
// Raises its event `time` seconds of game time after each call (several calls, several raises).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TimerEvent : public engine::Component {
public:
    engine::BoundEvent<> _timerEvent;

    void InvokeEvent(float time);

private:
    void InvokeTimer();
};
