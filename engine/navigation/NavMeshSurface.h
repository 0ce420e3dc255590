#pragma once
// Holds a level's baked nav meshes (one per agent type) and offers them to the world's navigation
// while it is active and enabled. Links of the same world attach to them.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    // Meshes for several agent types; a later mesh of an agent type already given replaces it.
    void Construct(std::vector<std::shared_ptr<NavMeshData>> meshes);
    std::shared_ptr<NavMeshData> MeshFor(int agentTypeId) const;
    const std::vector<std::shared_ptr<NavMeshData>>& Meshes() const { return meshes_; }
    bool IsRegistered() const { return registered_; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::vector<std::shared_ptr<NavMeshData>> meshes_;
    bool registered_ = false;
};

}  // namespace engine
