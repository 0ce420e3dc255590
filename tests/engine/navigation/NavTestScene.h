#pragma once
// Small nav-mesh worlds for the navigation tests: floors are boxes whose tops lie at y = 0.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSurface.h"
#include "support/WorldFixture.h"

namespace nav_test {

inline glm::quat Identity() { return glm::quat(1, 0, 0, 0); }

// A floor slab from (x0, z0) to (x1, z1) with its top at `top`.
inline void AddFloor(engine::NavMeshBuildSource& source, float x0, float z0, float x1, float z1,
                     float top = 0, int area = engine::NavArea::Walkable) {
    source.AddBox({(x0 + x1) / 2, top - 0.5f, (z0 + z1) / 2}, {x1 - x0, 1.0f, z1 - z0}, Identity(), area);
}
// A wall block from (x0, z0) to (x1, z1), 2 m high, standing on y = 0.
inline void AddWall(engine::NavMeshBuildSource& source, float x0, float z0, float x1, float z1) {
    source.AddBox({(x0 + x1) / 2, 1.0f, (z0 + z1) / 2}, {x1 - x0, 2.0f, z1 - z0}, Identity(),
                  engine::NavArea::Walkable);
}

inline std::shared_ptr<engine::NavMeshData> Bake(const engine::NavMeshBuildSource& source,
                                                 const engine::NavMeshSettings& settings = {}) {
    auto result = engine::NavMeshBuilder::Build(source, settings);
    EXPECT_TRUE(result) << result.error;
    return result.data;
}

// A 20 x 20 floor with a wall across the middle (x -6..6, z -0.25..0.25) and, 3 m beyond the
// floor's +x edge, an island that nothing connects.
inline std::shared_ptr<engine::NavMeshData> WallAndIsland() {
    engine::NavMeshBuildSource s;
    AddFloor(s, -10, -10, 10, 10);
    AddWall(s, -6, -0.25f, 6, 0.25f);
    AddFloor(s, 13, -3, 19, 3);
    return Bake(s);
}

class NavWorld : public testing_support::WorldFixture {
protected:
    engine::NavMeshSurface* Surface(std::vector<std::shared_ptr<engine::NavMeshData>> meshes) {
        auto* surface = world->CreateEntity("NavSurface")->AddComponent<engine::NavMeshSurface>();
        surface->Construct(std::move(meshes));
        return surface;
    }
    engine::NavAgent* Agent(const glm::vec3& position, const char* name = "Agent") {
        engine::Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition(position);
        return e->AddComponent<engine::NavAgent>();
    }
    // Steps frames until `done` holds or the limit passes; returns whether it held.
    template <class F>
    bool StepUntil(F&& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
};

}  // namespace nav_test
