/*
 * Looks up a built level's point entities and links by exact name; the first match wins, and an
 * unknown name gives nothing.
 */
#include "content/levels/LevelInstance.h"

std::vector<engine::Ref<engine::Entity>> LevelInstance::Points(std::string_view list) const {
    for (const auto& [name, entities] : points_)
        if (name == list) return entities;
    return {};
}

engine::Ref<engine::NavMeshLink> LevelInstance::Link(std::string_view name) const {
    for (const auto& link : links_)
        if (link && link->GetEntity().Name() == name) return link;
    return nullptr;
}
