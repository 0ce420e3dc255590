#pragma once
// The AI monster's hearing, created and owned by its EnemyBehavior: it listens to the positional
// sounds the audio pooler plays and reports those within its radius. It leaves the pooler's event
// when it is cleared or destroyed, so a gone monster is never called.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/monster/Hearing.h"

class AudioPooler;
class EnemyBehavior;

class EnemyHearing {
public:
    // Listens to `pooler` when there is one; without a sound service nothing can be heard.
    EnemyHearing(EnemyBehavior& enemyBehavior, std::shared_ptr<SimpleHearing> hearing, AudioPooler* pooler);

    engine::Event<glm::vec3> OnHeardSound;

    // Raises OnHeardSound when the sound is at most `radius` metres from the monster.
    void RegisterSound(glm::vec3 soundPosition);
    // Stops listening to the audio pooler.
    void Clear() { _subscription.Reset(); }
    bool IsListening() const { return _subscription.Active(); }

private:
    std::shared_ptr<SimpleHearing> _hearing;
    EnemyBehavior& _enemyBehavior;  // the owner, which outlives its hearing
    engine::Subscription _subscription;
};
