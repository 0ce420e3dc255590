#pragma once
// A level built from its layout (by LevelLayoutBuilder), as a component on the level's root entity:
// the level builders take their point lists, volumes and links from here. The static colliders,
// the nav meshes (a NavMeshSurface on the same entity), the point entities and the link entities
// all live under the root and go with it.
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSurface.h"

class LevelInstance : public engine::Component {
public:
    const LevelLayout& Layout() const { return layout_; }
    // One entity per point of the list, placed at its pose (empty for an unknown list).
    std::vector<engine::Ref<engine::Entity>> Points(std::string_view list) const;
    std::vector<const LayoutVolume*> Volumes(std::string_view kind) const {
        return layout_.VolumesOfKind(kind);
    }
    engine::Ref<engine::NavMeshLink> Link(std::string_view name) const;
    engine::Ref<engine::NavMeshSurface> Surface() const { return surface_; }
    // Wall time of baking every agent type's nav mesh; the bake errors, one per failed agent type.
    double BakeMilliseconds() const { return bakeMilliseconds_; }
    const std::vector<std::string>& BakeErrors() const { return bakeErrors_; }

private:
    friend class LevelLayoutBuilder;
    LevelLayout layout_;
    std::vector<std::pair<std::string, std::vector<engine::Ref<engine::Entity>>>> points_;
    std::vector<engine::Ref<engine::NavMeshLink>> links_;
    engine::Ref<engine::NavMeshSurface> surface_;
    double bakeMilliseconds_ = 0;
    std::vector<std::string> bakeErrors_;
};
