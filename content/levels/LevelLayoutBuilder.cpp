/*
 * Turns a layout into a level entity with colliders, nav meshes, points and links, and records the
 * results on a LevelInstance. Navigation is baked from the layout itself, not from the colliders,
 * so both paths read the same geometry entries and have to treat shapes alike. Baking can also be
 * used alone, without a scene.
 */
#include "content/levels/LevelLayoutBuilder.h"

#include <chrono>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/navigation/NavArea.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

NavMeshBuildSource LevelLayoutBuilder::NavSource(const LevelLayout& layout) {
    NavMeshBuildSource source;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    for (const LayoutGeometry& g : layout.geometry) {
        // An obstacle's own area number is ignored: whatever the entry says, its faces are marked
        // as not walkable.
        const int area = g.walkable ? g.area : NavArea::NotWalkable;
        const glm::quat rotation = g.pose.Rotation();
        if (g.shape == LayoutShape::Box) {
            source.AddBox(g.pose.position, g.size, rotation, area);
            continue;
        }
        g.LocalTriangles(vertices, indices);
        // Rotation comes before the offset, so the piece turns about its own position. A box needs
        // no such step because its pose is passed along with its size.
        for (glm::vec3& v : vertices) v = g.pose.position + rotation * v;
        source.AddTriangles(vertices, indices, area);
    }
    for (const LayoutVolume* v : layout.VolumesOfKind("navArea"))
        source.AddVolume({v->pose.position, v->size, v->pose.Rotation(), v->area});
    return source;
}

std::vector<std::shared_ptr<NavMeshData>> LevelLayoutBuilder::BakeNavMeshes(const LevelLayout& layout,
                                                                            std::vector<std::string>* errors,
                                                                            double* milliseconds) {
    const auto begin = std::chrono::steady_clock::now();
    const NavMeshBuildSource source = NavSource(layout);
    std::vector<std::shared_ptr<NavMeshData>> meshes;
    for (const NavMeshSettings& settings : layout.agents) {
        NavMeshBuildResult result = NavMeshBuilder::Build(source, settings);
        // A failed agent type is reported and skipped while the others are still baked. The result
        // can therefore be shorter than the agent list: with three agents and the second failing,
        // index 1 holds the third agent's mesh.
        if (!result) {
            if (errors) errors->push_back(layout.file + ": " + result.error);
            continue;
        }
        // Area costs are set on every mesh's data after its build, so each agent type gets the
        // same costs.
        for (const LayoutArea& a : layout.areas) result.data->SetAreaCost(a.id, a.cost);
        meshes.push_back(std::move(result.data));
    }
    // The time covers gathering the source as well as all builds, including failed ones.
    if (milliseconds)
        *milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return meshes;
}

// Takes the layout by value, since the finished level keeps it. The caller gets the component on
// the new root entity.
LevelInstance* LevelLayoutBuilder::Build(Scene& scene, LevelLayout layout) {
    Entity* root = scene.CreateEntity(layout.name.empty() ? "Level" : layout.name);
    auto* level = root->AddComponent<LevelInstance>();

    Entity* geometry = scene.CreateEntity("Geometry", root);
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    for (const LayoutGeometry& g : layout.geometry) {
        Entity* e = scene.CreateEntity(g.name, geometry);
        e->SetLayer(g.layer);
        e->Transform().SetPositionAndRotation(g.pose.position, g.pose.Rotation());
        if (g.shape == LayoutShape::Box) {
            auto* box = e->AddComponent<BoxCollider>();
            box->SetSize(g.size);
            box->SetIsStatic(true);
        } else {
            g.LocalTriangles(vertices, indices);
            auto* mesh = e->AddComponent<MeshCollider>();
            // The vertices stay in local space here because the entity carries the pose; NavSource
            // has to apply it to them by hand. The indices are copied only to change their type to
            // unsigned.
            mesh->SetMesh(vertices, std::vector<std::uint32_t>(indices.begin(), indices.end()));
            mesh->SetIsStatic(true);
        }
    }

    std::vector<std::string> errors;
    auto meshes = BakeNavMeshes(layout, &errors, &level->bakeMilliseconds_);
    auto* surface = root->AddComponent<NavMeshSurface>();
    surface->Construct(std::move(meshes));
    level->surface_ = surface;
    level->bakeErrors_ = std::move(errors);

    Entity* points = scene.CreateEntity("Points", root);
    for (const auto& [name, poses] : layout.points) {
        Entity* list = scene.CreateEntity(name, points);
        std::vector<Ref<Entity>> entities;
        for (std::size_t i = 0; i < poses.size(); ++i) {
            // Numbered from zero in layout order: a list "spawn" with two poses gives "spawn 0"
            // and "spawn 1" under an entity "spawn". The stored vector keeps the same order, so an
            // index means the same point in the layout and in the level.
            Entity* p = scene.CreateEntity(name + " " + std::to_string(i), list);
            p->Transform().SetPositionAndRotation(poses[i].position, poses[i].Rotation());
            entities.emplace_back(p);
        }
        level->points_.emplace_back(name, std::move(entities));
    }

    Entity* links = scene.CreateEntity("Links", root);
    for (const LayoutLink& l : layout.links) {
        // LevelInstance::Link compares entity names, so the link's name has to be given to its
        // entity. The entity gets no pose; both ends are taken from the layout as they are.
        Entity* e = scene.CreateEntity(l.name, links);
        auto* link = e->AddComponent<NavMeshLink>();
        link->SetStartPoint(l.start);
        link->SetEndPoint(l.end);
        link->SetWidth(l.width);
        link->SetBidirectional(l.bidirectional);
        link->SetArea(l.area);
        link->SetCostModifier(l.costModifier);
        link->SetAgentTypeId(l.agentType);
        link->SetEnabled(l.enabled);
        level->links_.emplace_back(link);
    }

    Log::Info(Str("Level '", root->Name(), "' built: ", layout.geometry.size(), " pieces of geometry, ",
                  surface->Meshes().size(), " nav meshes in ", level->bakeMilliseconds_, " ms"));
    // Moved last, because everything above, down to the count in the log line, still reads from
    // this layout. Volume pointers handed out later lead into the level's copy.
    level->layout_ = std::move(layout);
    return level;
}
