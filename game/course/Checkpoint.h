#pragma once
// Pieces of an obstacle course. A plain Checkpoint does nothing of its own (its set-up and save
// keep nothing); the FinalCheckPoint raises OnTrigger when anything enters it and fills its
// checkpoint counter.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class CheckpointCounter;
class GameTimer;

class Checkpoint : public engine::Component {
public:
    engine::BoundEvent<> OnTrigger;
    engine::BoundEvent<> OnTaken;
    std::string Id;
    engine::Ref<CheckpointCounter> _counter;  // set in the scene for the final one
    engine::Ref<GameTimer> _gameTimer;

    void Construct(CheckpointCounter& counter, GameTimer& timer);
    void Save();
    void OnTriggerEnter(engine::Collider& other) override;
};

class FinalCheckPoint : public Checkpoint {
public:
    // Without a counter it only raises OnTrigger (logged).
    void OnTriggerEnter(engine::Collider& other) override;
};
