#pragma once
// A loaded scene: the entities a scene builder made, plus those created while it is active.
// The world also keeps one scene for entities that survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"

namespace engine {

class World;
class Scene;
using SceneBuilder = std::function<void(Scene&)>;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex)
        : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }  // -1 when the scene is not in the build list
    World& GetWorld() const { return world_; }
    // Creates an entity in this scene (under `parent`, which must belong to it, when given).
    Entity* CreateEntity(std::string name = "Entity", Entity* parent = nullptr);
    std::vector<Entity*> RootEntities() const;
    int EntityCount() const { return static_cast<int>(entities_.size()); }
    const std::vector<std::unique_ptr<Entity>>& Entities() const { return entities_; }

private:
    friend class World;
    friend class Entity;
    World& world_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Entity>> entities_;  // creation order; the tree lives in transforms
};

}  // namespace engine
