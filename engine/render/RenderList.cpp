/*
 * Flattens the world into plain draw lists in one pass over its entities. An entity is first
 * checked for activity and the hidden tree, then its meshes, lines and particles are copied out,
 * each kind with its own filter. The transparent meshes are sorted after the pass, since their
 * order depends on the whole set.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

namespace engine {

namespace {
bool Under(const Entity& e, const Entity& root) {
    // Starts at the entity itself, so the root counts as under itself.
    for (const Transform* t = &e.Transform(); t; t = t->Parent())
        if (&t->GetEntity() == &root) return true;
    return false;
}
}  // namespace

RenderList GatherRenderList(const World& world, const glm::vec3& eye, const Entity* hidden) {
    RenderList list;
    world.ForEachEntity([&](Entity& e) {
        if (!e.ActiveInHierarchy() || (hidden && Under(e, *hidden))) return;
        for (const MeshRenderer* r : e.GetComponents<MeshRenderer>()) {
            if (!r->IsActiveAndEnabled()) continue;
            const glm::vec4 color = r->GetMaterial() ? r->GetMaterial()->color : kDefaultMeshColor;
            // Alpha 0 is dropped here; 0.5 goes to the transparent list and 1 to the opaque one.
            if (color.a <= 0.0f) continue;
            (color.a < 1.0f ? list.transparent : list.opaque)
                .push_back({r->mesh, e.Transform().LocalToWorld(), color});
        }
        for (const LineRenderer* l : e.GetComponents<LineRenderer>()) {
            if (!l->IsActiveAndEnabled() || l->positions.size() < 2 || l->width <= 0.0f) continue;
            list.lines.push_back({l->WorldPoints(), l->width, l->color});
        }
        for (const ParticleSystem* p : e.GetComponents<ParticleSystem>()) {
            if (!p->IsActiveAndEnabled()) continue;
            for (const Particle& particle : p->Particles())
                list.particles.push_back({particle.position, particle.size, particle.color});
        }
    });
    // Column 3 of the matrix is the mesh's origin, so distance ignores its size.
    auto distance = [&](const MeshDraw& d) { return glm::distance(glm::vec3(d.model[3]), eye); };
    // Ties keep the order they were gathered in.
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [&](const MeshDraw& a, const MeshDraw& b) { return distance(a) > distance(b); });
    return list;
}

}  // namespace engine
