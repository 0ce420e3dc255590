/*
 * Filters the pooler's sounds by straight-line distance from where the monster is at that moment
 * and passes the near ones to its owner.
 */
#include "game/monster/EnemyHearing.h"

#include <utility>

#include "engine/core/Profiler.h"
#include "game/audio/AudioPooler.h"
#include "game/monster/EnemyBehavior.h"

EnemyHearing::EnemyHearing(EnemyBehavior& enemyBehavior, std::shared_ptr<SimpleHearing> hearing,
                           AudioPooler* pooler)
    : _hearing(std::move(hearing)), _enemyBehavior(enemyBehavior) {
    if (pooler) _subscription = pooler->OnSound.Subscribe([this](glm::vec3 p) { RegisterSound(p); });
}

void EnemyHearing::RegisterSound(glm::vec3 soundPosition) {
    engine::ProfileScope profile("senses");
    // The limit itself counts as heard: with radius 10, a sound exactly 10 metres away passes.
    if (glm::distance(_enemyBehavior.Transform().Position(), soundPosition) <=
        static_cast<float>(_hearing->radius))
        OnHeardSound.Raise(soundPosition);
}
