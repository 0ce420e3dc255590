/*
 * Holds the catch that PeopleDie and PlayerDie forward to from Die. A catch without a stored
 * counter still plays the sound and raises OnDie.
 */
#include "game/rules/BaseDie.h"

#include "engine/core/Log.h"
#include "game/audio/AudioPooler.h"
#include "game/audio/SoundType.h"
#include "game/core/EntryPoint.h"
#include "game/rules/Counter.h"

void BaseDie::StoreCounter(std::shared_ptr<Counter> counter) { _playersCounter = std::move(counter); }

void BaseDie::Catch(bool addMonsterCounter) {
    if (_isDie) return;
    // Set before the counter changes: RemoveCounter raises events, and a handler that calls Die
    // again must return above.
    _isDie = true;
    if (_playersCounter)
        _playersCounter->RemoveCounter(addMonsterCounter);
    else
        engine::Log::Warning("A hider was caught before it was given the hider counter");
    if (auto* root = EntryPoint::Instance())
        if (auto* pooler = root->AudioPooler()) pooler->PlaySound(SoundType::Monster);
    OnDie.Invoke();
}
