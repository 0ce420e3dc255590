/*
 * Holds the two numbers behind the course's checkpoint label; Construct, AddCheckpoint and
 * FillCounter each change them and then redraw, so the label needs no polling.
 */
#pragma once
// The course's "current/max" checkpoint counter.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class GameOver;

class CheckpointCounter : public engine::Component {
public:
    engine::Ref<engine::Label> _counter;

    void Construct(int current, int max, GameOver* victory);
    void AddCheckpoint();
    void FillCounter();

    int Current() const { return _current; }
    int Max() const { return _max; }

private:
    void Draw();

    int _current = 0;
    int _max = 0;
    engine::Ref<GameOver> _victory;  // kept for the course's bindings
};
