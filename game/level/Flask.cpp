/*
 * Listens to the flask's trigger and, on the first entry, adds to the shared counter, plays the
 * sound and raises OnTake.
 */
#include "game/level/Flask.h"

#include "engine/core/Log.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounter.h"
#include "game/level/FlaskTrigger.h"

void Flask::Construct(std::shared_ptr<CurrencyCounter> flaskCounter) {
    _flaskCounter = std::move(flaskCounter);
    // Unsubscribes from the trigger actually listened to, which may differ from the current
    // _trigger; otherwise a second Construct would leave two listeners.
    if (auto* old = listened_.Get()) old->OnEnter.RemoveListener(listener_);
    listened_ = _trigger;
    auto* trigger = _trigger.Get();
    if (!trigger) {
        engine::Log::Error("Flask: no trigger is set; this flask cannot be taken");
        return;
    }
    listener_ = trigger->OnEnter.AddListener(*this, [this] { Take(); });
}

void Flask::Take() {
    if (taken_) return;
    // Set before the counter and the listeners run, so a call to Take from one of them returns at
    // once.
    taken_ = true;
    if (_flaskCounter) _flaskCounter->AddCurrency(1);  // the counter plays its own TakeCoin
    if (EntryPoint* root = EntryPoint::Instance())
        if (AudioPooler* audio = root->AudioPooler()) audio->PlaySound(SoundType::TakeCoin);
    OnTake.Invoke();
}
