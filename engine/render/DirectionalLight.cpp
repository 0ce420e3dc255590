/*
 * Picks the light a frame is shaded with. Lights enter their world's list in OnActivate and leave
 * it in OnDeactivate; Main takes the newest usable one, and CurrentLighting copies its values into
 * a plain struct or falls back to fixed ones. The result holds no reference to the light, so it
 * stays usable after the light goes away.
 */
#include "engine/render/DirectionalLight.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Per world, newest last: each game in a process has its own.
std::vector<Ref<DirectionalLight>>& Activated(World& world) {
    static PerWorld<std::vector<Ref<DirectionalLight>>> lights;
    return lights.Of(world);
}
std::vector<Ref<DirectionalLight>>& Activated() {
    static std::vector<Ref<DirectionalLight>> none;
    World* world = World::Current();
    return world ? Activated(*world) : none;
}
}  // namespace

DirectionalLight* DirectionalLight::Main() {
    auto& lights = Activated();
    std::erase_if(lights, [](const Ref<DirectionalLight>& l) { return !l || !l->IsActiveAndEnabled(); });
    return lights.empty() ? nullptr : lights.back().Get();
}

glm::vec3 DirectionalLight::Direction() const { return glm::normalize(Transform().Forward()); }

void DirectionalLight::OnActivate() { Activated(GetWorld()).push_back(Ref<DirectionalLight>(this)); }

void DirectionalLight::OnDeactivate() {
    // Looks in the light's own world, which need not be the current one.
    std::erase_if(Activated(GetWorld()),
                  [this](const Ref<DirectionalLight>& l) { return l.Get() == this || !l; });
}

Lighting CurrentLighting() {
    // A negative intensity counts as zero; ambient is not scaled, so it remains at intensity 0.
    if (const DirectionalLight* light = DirectionalLight::Main())
        return {light->Direction(), glm::vec3(light->color) * std::max(0.0f, light->intensity),
                glm::vec3(light->ambient)};
    // A high sun from the left, behind a camera that looks along +Z.
    return {glm::normalize(glm::vec3(0.35f, -0.85f, 0.4f)), glm::vec3(0.8f, 0.77f, 0.7f),
            glm::vec3(0.52f, 0.55f, 0.62f)};
}

}  // namespace engine
