/*
 * Finds a world's phase system by world address and type. The registry holds weak pointers, so it
 * never keeps a system alive.
 */
#include "engine/animation/PhaseSystem.h"

#include <map>
#include <utility>

namespace engine::detail {
namespace {
std::map<std::pair<const World*, std::type_index>, std::weak_ptr<void>>& Systems() {
    static std::map<std::pair<const World*, std::type_index>, std::weak_ptr<void>> systems;
    return systems;
}
}  // namespace

// An expired entry is erased and reported as absent, so Join makes a fresh system for a new world
// at a reused address.
std::shared_ptr<void> FindPhaseSystem(const World& world, std::type_index kind) {
    auto& systems = Systems();
    auto it = systems.find({&world, kind});
    if (it == systems.end()) return nullptr;
    auto system = it->second.lock();
    if (!system) systems.erase(it);  // its world has gone
    return system;
}

void RememberPhaseSystem(const World& world, std::type_index kind, const std::shared_ptr<void>& system) {
    Systems()[{&world, kind}] = system;
}

}  // namespace engine::detail
