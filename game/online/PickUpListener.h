#pragma once
// One pick-up's one listener on its trigger's OnEnterAction: listening again to the same trigger
// (the object's authority came back) keeps the one listener, so a contact is reported once.
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/wire/PlayerRef.h"

template <class TriggerT>
class PickUpListener {
public:
    // False (logged) when there is no trigger to listen to.
    template <class Handler>
    bool Listen(const engine::Ref<TriggerT>& trigger, const engine::Object& owner, Handler handler,
                const char* what) {
        TriggerT* t = trigger.Get();
        if (!t) {
            engine::Log::Error(engine::Str(what, ": no trigger is set; it cannot be taken"));
            return false;
        }
        if (id_ != 0 && listened_.Get() == t) return true;
        Stop();
        id_ = t->OnEnterAction.Add(owner, std::move(handler));
        listened_ = trigger;
        return true;
    }
    void Stop() {
        if (TriggerT* t = listened_.Get()) t->OnEnterAction.Remove(id_);
        listened_ = {};
        id_ = 0;
    }
    bool Listening() const { return id_ != 0 && listened_; }

private:
    engine::Ref<TriggerT> listened_;
    engine::SubscriptionId id_ = 0;
};
