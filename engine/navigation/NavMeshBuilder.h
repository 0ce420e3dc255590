#pragma once
// Bakes a nav mesh for one agent type from static geometry with Recast (one tile for the whole
// level).
#include <memory>
#include <string>

#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSettings.h"

namespace engine {

struct NavMeshBuildResult {
    std::shared_ptr<NavMeshData> data;  // empty when the bake failed
    std::string error;
    double milliseconds = 0;  // wall time of the bake
    explicit operator bool() const { return data != nullptr; }
};

class NavMeshBuilder {
public:
    static NavMeshBuildResult Build(const NavMeshBuildSource& source, const NavMeshSettings& settings);
};

}  // namespace engine
