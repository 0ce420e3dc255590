/*
 * Keeps lists of weak references to the registered surfaces, links and agents, and answers queries
 * by choosing a mesh through those lists. A query goes from the current world to MeshFor, which
 * takes the first registered surface that has a mesh for the agent type, and from there into
 * NavMeshData. Registering a surface or a link joins it to its counterparts already listed for the
 * same world, so either may come first. Without a world or mesh, a query returns a fixed fallback.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

namespace {

// Registered components of every world. A live component implies a live world, so comparing
// world addresses of live entries is safe; dead entries are dropped on the way.
template <class T>
struct Registry {
    std::vector<Ref<T>> items;

    void Add(T& item) {
        Purge();
        // Adding an item that is already listed changes nothing, so fn never sees a component
        // twice.
        if (std::find(items.begin(), items.end(), &item) == items.end()) items.emplace_back(&item);
    }
    void Remove(T& item) {
        std::erase_if(items, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
    }
    void Purge() {
        std::erase_if(items, [](const Ref<T>& r) { return !r; });
    }
    template <class F>
    void ForEachIn(const World& world, F&& fn) {
        Purge();
        // Walk a copy, because fn may register or unregister components and so change items. Each
        // entry is resolved again just before its call, as an earlier call may have destroyed it.
        const std::vector<Ref<T>> snapshot = items;
        for (const Ref<T>& r : snapshot)
            if (T* t = r.Get(); t && &t->GetWorld() == &world) fn(*t);
    }
};

// Being local to a function, the list is created on first use, so its users do not depend on the
// order in which static objects are constructed.
Registry<NavMeshSurface>& Surfaces() {
    static Registry<NavMeshSurface> r;
    return r;
}
Registry<NavMeshLink>& Links() {
    static Registry<NavMeshLink> r;
    return r;
}
Registry<NavAgent>& AgentList() {
    static Registry<NavAgent> r;
    return r;
}

}  // namespace

std::shared_ptr<NavMeshData> NavMesh::MeshFor(const World& world, int agentTypeId) {
    std::shared_ptr<NavMeshData> found;
    Surfaces().ForEachIn(world, [&](NavMeshSurface& s) {
        // Registration order decides: later surfaces are still visited but no longer asked.
        if (!found) found = s.MeshFor(agentTypeId);
    });
    return found;
}

std::shared_ptr<NavMeshData> NavMesh::MeshFor(int agentTypeId) {
    World* world = World::Current();
    return world ? MeshFor(*world, agentTypeId) : nullptr;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask,
                                                  int agentTypeId) {
    auto mesh = MeshFor(agentTypeId);
    return mesh ? mesh->SamplePosition(point, maxDistance, areaMask) : std::nullopt;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path,
                            int agentTypeId) {
    // Cleared before the lookup, so a missing mesh cannot leave an earlier route in the caller's
    // path.
    path.Clear();
    auto mesh = MeshFor(agentTypeId);
    return mesh && mesh->CalculatePath(from, to, areaMask, path);
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask,
                      int agentTypeId) {
    if (auto mesh = MeshFor(agentTypeId)) return mesh->Raycast(from, to, areaMask, hit);
    hit = NavMeshHit{true, from, glm::vec3(0.0f), 0.0f, -1};
    return true;
}

void NavMesh::SetAreaCost(int area, float cost) {
    World* world = World::Current();
    if (!world) return;
    bool any = false;
    Surfaces().ForEachIn(*world, [&](NavMeshSurface& s) {
        for (const auto& m : s.Meshes()) {
            m->SetAreaCost(area, cost);
            any = true;
        }
    });
    // Costs are stored in the meshes alone, so a mesh registered after this call does not receive
    // the value.
    if (!any) Log::Warning(Str("Nav area cost of area ", area, " not set: no nav mesh is loaded"));
}

float NavMesh::GetAreaCost(int area, int agentTypeId) {
    auto mesh = MeshFor(agentTypeId);
    return mesh ? mesh->GetAreaCost(area) : 1.0f;
}

void NavMesh::Register(NavMeshSurface& surface) {
    Surfaces().Add(surface);
    // Links that registered before this surface are attached here; the ones that come later attach
    // themselves in Register(NavMeshLink&).
    Links().ForEachIn(surface.GetWorld(), [&](NavMeshLink& link) {
        for (const auto& m : surface.Meshes()) link.Attach(m);
    });
}

void NavMesh::Unregister(NavMeshSurface& surface) {
    Surfaces().Remove(surface);
    Links().ForEachIn(surface.GetWorld(), [&](NavMeshLink& link) {
        for (const auto& m : surface.Meshes()) link.Detach(*m);
    });
}

void NavMesh::Register(NavMeshLink& link) {
    Links().Add(link);
    Surfaces().ForEachIn(link.GetWorld(), [&](NavMeshSurface& s) {
        for (const auto& m : s.Meshes()) link.Attach(m);
    });
}

void NavMesh::Unregister(NavMeshLink& link) {
    Links().Remove(link);
    Surfaces().ForEachIn(link.GetWorld(), [&](NavMeshSurface& s) {
        for (const auto& m : s.Meshes()) link.Detach(*m);
    });
}

void NavMesh::Register(NavAgent& agent) { AgentList().Add(agent); }
void NavMesh::Unregister(NavAgent& agent) { AgentList().Remove(agent); }

// The pointers are plain and keep nothing alive, so use the list at once and do not store it.
std::vector<NavAgent*> NavMesh::Agents(const World& world) {
    std::vector<NavAgent*> out;
    AgentList().ForEachIn(world, [&](NavAgent& a) { out.push_back(&a); });
    return out;
}

}  // namespace engine
