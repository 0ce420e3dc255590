#pragma once
// Builds a level from its layout into a scene: static colliders on the geometry's layers, one nav
// mesh per agent type (area costs from the layout, navArea volumes marked), entities for the point
// lists and the links. A nav mesh that fails to bake is logged and left out; the rest of the level
// is still built.
#include <memory>
#include <string>
#include <vector>

#include "content/levels/LevelInstance.h"
#include "content/levels/LevelLayout.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshData.h"

class LevelLayoutBuilder {
public:
    static LevelInstance* Build(engine::Scene& scene, LevelLayout layout);

    // The geometry and navArea volumes as the nav-mesh baker takes them.
    static engine::NavMeshBuildSource NavSource(const LevelLayout& layout);
    // One mesh per agent type with the layout's area costs; failures go to `errors`.
    static std::vector<std::shared_ptr<engine::NavMeshData>> BakeNavMeshes(
        const LevelLayout& layout, std::vector<std::string>* errors = nullptr,
        double* milliseconds = nullptr);
};
