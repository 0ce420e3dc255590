/*
 * Creates entities, which the scene owns in creation order, and finds its roots by asking each
 * transform for a parent.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

Scene::~Scene() = default;

Entity* Scene::CreateEntity(std::string name, Entity* parent) {
    auto owned = std::make_unique<Entity>(world_, *this, std::move(name));
    Entity* e = owned.get();
    entities_.push_back(std::move(owned));
    if (parent) {
        e->Transform().SetParent(&parent->Transform(), false);  // moves it to the parent's scene too
    } else {
        e->RefreshActive();
    }
    return e;
}

std::vector<Entity*> Scene::RootEntities() const {
    std::vector<Entity*> roots;
    // Destroyed entities can still be in the list, so they are skipped along with those that have
    // a parent.
    for (const auto& e : entities_)
        if (!e->Transform().Parent() && !e->IsDestroyed()) roots.push_back(e.get());
    return roots;
}

}  // namespace engine
