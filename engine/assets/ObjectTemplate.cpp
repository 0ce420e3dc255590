/*
 * Builds an entity tree while its root is inactive and activates it only once it is fully set up.
 */
#include "engine/assets/ObjectTemplate.h"

#include "engine/core/World.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, Builder build)
    : name_(std::move(name)), build_(std::move(build)) {}

Entity* ObjectTemplate::Instantiate(World& world, const glm::vec3& position, const glm::quat& rotation,
                                    Entity* parent) const {
    Entity* root = world.CreateEntity(name_, parent);
    root->SetActive(false);
    root->Transform().SetPosition(position);
    root->Transform().SetRotation(rotation);
    try {
        // Adders run before the builder, so the builder can already find the declared root
        // components.
        for (const auto& add : rootAdders_) add(*root);
        if (build_) build_(*root);
    } catch (...) {
        world.Destroy(root);
        throw;
    }
    root->SetActive(true);
    return root;
}

}  // namespace engine
