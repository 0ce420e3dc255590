#pragma once
// Code events and scene-bound events.
//
// Event<Args...>: handlers run synchronously in subscription order over a snapshot taken at the
// start of Raise; a handler removed during a raise is skipped; a handler added during a raise runs
// from the next raise on. A handler may name an owner (an engine object or any shared object):
// once the owner is gone the handler is skipped and dropped, never called. Subscribe returns a
// scoped Subscription that removes the handler when it dies, so a subscriber that keeps it as a
// member cannot be called after its destruction. Events are not copyable; static events serve as
// buses.
//
// BoundEvent<Args...>: an event whose listeners are partly set by content (scenes and templates)
// and partly added by code. RemoveAllListeners removes only the code-added ones.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using SubscriptionId = std::uint64_t;

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(SubscriptionId id) = 0;
};
}  // namespace detail

// Removes its handler from its event when destroyed or reset; harmless if the event died first.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> event, SubscriptionId id)
        : event_(std::move(event)), id_(id) {}
    Subscription(Subscription&& o) noexcept : event_(std::move(o.event_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            event_ = std::move(o.event_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0) {
            if (auto e = event_.lock()) e->Remove(id_);
            id_ = 0;
        }
    }
    bool Active() const { return id_ != 0 && !event_.expired(); }

private:
    std::weak_ptr<detail::EventCore> event_;
    SubscriptionId id_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Add(Handler handler) { return core_->Add(std::move(handler), {}, false); }
    // Skipped and dropped once `owner` is destroyed.
    SubscriptionId Add(const Object& owner, Handler handler) {
        return core_->Add(std::move(handler), owner.LifeToken(), true);
    }
    template <class O>
    SubscriptionId Add(const std::shared_ptr<O>& owner, Handler handler) {
        return core_->Add(std::move(handler), std::weak_ptr<const void>(owner), true);
    }
    void Remove(SubscriptionId id) { core_->Remove(id); }

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return Subscription(core_, Add(std::move(handler)));
    }

    void Raise(Args... args) const {
        auto snapshot = core_->slots;  // shared_ptrs: removal marks the slot, the snapshot sees it
        for (const auto& slot : snapshot) {
            if (slot->removed) continue;
            if (slot->hasOwner && slot->owner.expired()) {
                core_->Remove(slot->id);
                continue;
            }
            slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() {
        for (auto& s : core_->slots) s->removed = true;
        core_->slots.clear();
    }
    // Live handlers (owners that died are not counted).
    int Count() const {
        int n = 0;
        for (const auto& s : core_->slots)
            if (!s->removed && !(s->hasOwner && s->owner.expired())) ++n;
        return n;
    }

private:
    struct Slot {
        SubscriptionId id;
        Handler handler;
        std::weak_ptr<const void> owner;
        bool hasOwner;
        bool removed = false;
    };
    struct Core : detail::EventCore {
        std::vector<std::shared_ptr<Slot>> slots;
        SubscriptionId next = 1;
        SubscriptionId Add(Handler h, std::weak_ptr<const void> owner, bool hasOwner) {
            auto s = std::make_shared<Slot>(Slot{next++, std::move(h), std::move(owner), hasOwner});
            slots.push_back(s);
            return s->id;
        }
        void Remove(SubscriptionId id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->removed = true;
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<Core> core_;
};

template <class... Args>
class BoundEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    // Content listeners: set when a scene or template is built. A target object makes the
    // listener lapse with it.
    void AddContentListener(Handler handler) { content_.Add(std::move(handler)); }
    void AddContentListener(const Object& target, Handler handler) {
        content_.Add(target, std::move(handler));
    }

    // Code listeners.
    SubscriptionId AddListener(Handler handler) { return code_.Add(std::move(handler)); }
    SubscriptionId AddListener(const Object& owner, Handler handler) {
        return code_.Add(owner, std::move(handler));
    }
    void RemoveListener(SubscriptionId id) { code_.Remove(id); }
    void RemoveAllListeners() { code_.Clear(); }

    // Content listeners first, then code listeners, each in the order they were added.
    void Invoke(Args... args) const {
        content_.Raise(args...);
        code_.Raise(args...);
    }
    int ContentListenerCount() const { return content_.Count(); }
    int ListenerCount() const { return code_.Count(); }

private:
    Event<Args...> content_;
    Event<Args...> code_;
};

}  // namespace engine
