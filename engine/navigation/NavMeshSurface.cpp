/*
 * Holds at most one baked mesh per agent type and has them registered with the world's navigation
 * from activation to deactivation.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/navigation/NavMesh.h"

namespace engine {

void NavMeshSurface::Construct(std::vector<std::shared_ptr<NavMeshData>> meshes) {
    // Registration is undone around the swap, so the surface is not registered while its set is
    // half built.
    if (registered_) NavMesh::Unregister(*this);
    meshes_.clear();
    for (auto& m : meshes) {
        if (!m) continue;
        std::erase_if(meshes_, [&](const auto& old) { return old->AgentTypeId() == m->AgentTypeId(); });
        meshes_.push_back(std::move(m));
    }
    if (registered_) NavMesh::Register(*this);
}

std::shared_ptr<NavMeshData> NavMeshSurface::MeshFor(int agentTypeId) const {
    for (const auto& m : meshes_)
        if (m->AgentTypeId() == agentTypeId) return m;
    return nullptr;
}

void NavMeshSurface::OnActivate() {
    registered_ = true;
    NavMesh::Register(*this);
}

void NavMeshSurface::OnDeactivate() {
    registered_ = false;
    NavMesh::Unregister(*this);
}

}  // namespace engine
