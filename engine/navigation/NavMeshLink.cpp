/*
 * Keeps one off-mesh link in step with the nav meshes it is placed on. A setter stores its value
 * and Apply() sends a fresh world-space copy of the whole link to each live mesh; before
 * registration the value only waits in the component. The first activation registers the link and
 * destruction unregisters it, so disabling in between changes just the enabled flag the meshes
 * hold.
 */
#include "engine/navigation/NavMeshLink.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

void NavMeshLink::SetStartPoint(const glm::vec3& local) {
    start_ = local;
    Apply();
}
void NavMeshLink::SetEndPoint(const glm::vec3& local) {
    end_ = local;
    Apply();
}
void NavMeshLink::SetWidth(float width) {
    width_ = width;
    Apply();
}
void NavMeshLink::SetBidirectional(bool bidirectional) {
    bidirectional_ = bidirectional;
    Apply();
}
void NavMeshLink::SetArea(int area) {
    area_ = area;
    Apply();
}
void NavMeshLink::SetCostModifier(float cost) {
    costModifier_ = cost;
    Apply();
}
void NavMeshLink::SetAgentTypeId(int agentTypeId) {
    agentTypeId_ = agentTypeId;
    if (!registered_) return;
    // Another agent type means other meshes: place the link anew.
    NavMesh::Unregister(*this);
    NavMesh::Register(*this);
}

void NavMeshLink::UpdateLink() { Apply(); }

NavMeshLinkData NavMeshLink::Data() const {
    NavMeshLinkData d;
    d.start = Transform().TransformPoint(start_);
    d.end = Transform().TransformPoint(end_);
    d.width = width_;
    d.bidirectional = bidirectional_;
    d.area = area_;
    d.costModifier = costModifier_;
    d.enabled = IsActiveAndEnabled();
    d.agentTypeId = agentTypeId_;
    return d;
}

// Meshes that are gone are passed over, and one unconnected end decides the answer. `any` keeps a
// link without a live mesh from counting as connected.
bool NavMeshLink::IsConnected() const {
    bool any = false;
    for (const Placement& p : placements_) {
        auto mesh = p.mesh.lock();
        if (!mesh) continue;
        if (!mesh->IsLinkConnected(p.id)) return false;
        any = true;
    }
    return any;
}

NavLinkId NavMeshLink::IdOn(const NavMeshData& mesh) const {
    for (const Placement& p : placements_)
        if (p.mesh.lock().get() == &mesh) return p.id;
    return 0;
}

void NavMeshLink::Apply() {
    if (!registered_) return;
    const NavMeshLinkData d = Data();
    for (const Placement& p : placements_)
        if (auto mesh = p.mesh.lock()) mesh->UpdateLink(p.id, d);
}

void NavMeshLink::Attach(const std::shared_ptr<NavMeshData>& mesh) {
    // Attaching the same mesh twice would add the link to it a second time.
    if (!mesh || IdOn(*mesh) != 0) return;
    if (agentTypeId_ >= 0 && agentTypeId_ != mesh->AgentTypeId()) return;
    std::erase_if(placements_, [](const Placement& p) { return p.mesh.expired(); });
    // Id 0 means the mesh took no link; no placement is kept then, so Apply() passes that mesh by.
    if (const NavLinkId id = mesh->AddLink(Data(), Name())) placements_.push_back({mesh, id});
}

void NavMeshLink::Detach(const NavMeshData& mesh) {
    std::erase_if(placements_, [&](const Placement& p) {
        auto m = p.mesh.lock();
        // Placements on other live meshes stay, while expired ones are swept out in passing.
        if (m.get() != &mesh) return !m;
        m->RemoveLink(p.id);
        return true;
    });
}

void NavMeshLink::OnActivate() {
    if (!registered_) {
        registered_ = true;
        NavMesh::Register(*this);
    } else {
        Apply();
    }
}

void NavMeshLink::OnDeactivate() { Apply(); }

void NavMeshLink::OnDestroyed() {
    if (!registered_) return;
    NavMesh::Unregister(*this);
    registered_ = false;
}

}  // namespace engine
