#pragma once
// One value per World: what the platform's spelling makes a process-wide static (a root's
// Instance, a static event bus, the global random generator, the installed services) lives in
// the world it belongs to, so several whole games can run side by side in one process.
//
// Which world is current (World::Current): the world whose frame, scene load or shutdown is
// running; outside them the one a ScopedCurrentWorld names (tests and the launcher set it for code
// they run between frames); else the newest world that still lives. With no world at all, the
// value is the detached one, kept by the PerWorld itself.
//
// A world's value is default-constructed on its first use; an inheriting PerWorld (the installed
// services) gives a new world, as it is made, a copy of the value of the world that was current
// then (the detached value when there was none), so a store installed before the world is the
// world's store too. A world's values are destroyed after its entities, in reverse order of
// making, so destroy callbacks can still reach them.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/World.h"

namespace engine {

struct InheritFromCreator {};

template <class T>
class PerWorld final : detail::WorldInheritor {
public:
    PerWorld() : slot_(detail::NewWorldSlot()) {}
    explicit PerWorld(InheritFromCreator) : slot_(detail::NewWorldSlot()), inherit_(true) {
        static_assert(std::is_copy_constructible_v<T>, "an inherited value is copied");
        detail::AddWorldInheritor(this);
    }
    // A world's value is what `start` makes of it when the world is made.
    explicit PerWorld(T (*start)(World&)) : slot_(detail::NewWorldSlot()), start_(start) {
        detail::AddWorldInheritor(this);
    }
    ~PerWorld() {
        if (inherit_ || start_) detail::RemoveWorldInheritor(this);
    }
    PerWorld(const PerWorld&) = delete;
    PerWorld& operator=(const PerWorld&) = delete;

    // The current world's value, else the detached one.
    T& Get() {
        World* world = World::Current();
        return world ? Of(*world) : Detached();
    }
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }

    T& Of(World& world) {
        if (auto* made = static_cast<T*>(world.SlotValue(slot_))) return *made;
        return *static_cast<T*>(world.SetSlotValue(slot_, Make(world)));
    }
    // The value used while no world lives.
    T& Detached() {
        if (!detached_) detached_ = std::make_unique<T>();
        return *detached_;
    }

private:
    void Inherit(World& made) override { Of(made); }

    std::shared_ptr<void> Make(World& world) {
        if constexpr (std::is_move_constructible_v<T>) {
            if (start_) return std::make_shared<T>(start_(world));
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            if (inherit_) {
                World* creator = world.Creator();
                return std::make_shared<T>(creator ? Of(*creator) : Detached());
            }
        }
        return std::make_shared<T>();
    }

    std::size_t slot_;
    bool inherit_ = false;
    T (*start_)(World&) = nullptr;
    std::unique_ptr<T> detached_;
};

}  // namespace engine

namespace engine {

// Puts `value` into the current world's value of `slot` (the detached one with no world) for its
// lifetime, then puts the previous value back in that same world, if it still lives: the
// installers of services (ScopedPreferences, ScopedApplicationServices, ...) are made of it.
template <class T>
class ScopedWorldValue {
public:
    ScopedWorldValue(PerWorld<T>& slot, T value) : slot_(slot), world_(World::Current()) {
        previous_ = std::exchange(Target(), std::move(value));
    }
    ~ScopedWorldValue() {
        if (!world_ || World::IsLive(world_)) Target() = std::move(previous_);
    }
    ScopedWorldValue(const ScopedWorldValue&) = delete;
    ScopedWorldValue& operator=(const ScopedWorldValue&) = delete;

private:
    T& Target() { return world_ ? slot_.Of(*world_) : slot_.Detached(); }

    PerWorld<T>& slot_;
    World* world_;
    T previous_{};
};

}  // namespace engine
