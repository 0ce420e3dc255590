#pragma once
// One world system per component kind: the components of type C that are active and enabled are
// advanced once per frame in the given phase of their world, in the order they became active.
// A component joins from OnActivate and leaves from OnDeactivate (which also precedes its
// destruction). The system is made with the first member of a world and lives as long as that world.
#include <algorithm>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
// The system of one kind in one world, or nullptr. The world owns its systems; an entry of a world
// that has gone reads as absent, even when a new world takes its address.
std::shared_ptr<void> FindPhaseSystem(const World& world, std::type_index kind);
void RememberPhaseSystem(const World& world, std::type_index kind, const std::shared_ptr<void>& system);
}  // namespace detail

template <class C, Phase P>
class PhaseSystem {
public:
    static void Join(C& member) {
        auto system = Find(member.GetWorld());
        if (!system) system = Make(member.GetWorld());
        for (const auto& m : system->members)
            if (m == &member) return;
        system->members.emplace_back(&member);
    }
    static void Leave(C& member) {
        auto system = Find(member.GetWorld());
        if (!system) return;
        auto& m = system->members;
        m.erase(std::remove_if(m.begin(), m.end(), [&](const Ref<C>& r) { return !r || r == &member; }),
                m.end());
    }

private:
    struct System {
        std::vector<Ref<C>> members;
    };
    static std::shared_ptr<System> Find(const World& world) {
        return std::static_pointer_cast<System>(detail::FindPhaseSystem(world, typeid(System)));
    }
    static std::shared_ptr<System> Make(World& world) {
        auto system = std::make_shared<System>();
        // The world's system list holds the one strong reference.
        world.AddSystem(
            P,
            [system] {
                const std::vector<Ref<C>> snapshot = system->members;  // members may join or leave meanwhile
                for (const auto& ref : snapshot)
                    if (C* c = ref.Get(); c && c->IsActiveAndEnabled()) c->AdvanceFrame();
            },
            "animation");
        detail::RememberPhaseSystem(world, typeid(System), system);
        return system;
    }
};

}  // namespace engine
