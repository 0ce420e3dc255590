/*
 * Turns a built-in map text into a playable level scene. LoadMap picks the text and ParseMap
 * checks it, giving a MapLayoutResult that holds either a layout with its match settings or an
 * error. BuildLevel makes the level from the layout, then adds looks, trigger volumes, platforms
 * and link costs. BuildLevelScene puts the spawner, the Map and the Gameplay runner on top, in
 * that order, because each is handed to the next. Register ties this to the scene names, so a
 * level is built when its scene is.
 */
#include "content/scenes/LevelScenes.h"

#include <cmath>

#include "content/game/LevelTemplates.h"
#include "content/levels/LevelLayoutBuilder.h"
#include "content/levels/maps/MapTexts.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundType.h"
#include "game/game/Layers.h"
#include "game/level/Gameplay.h"
#include "game/level/Map.h"
#include "game/mechanics/CostChanger.h"
#include "game/mechanics/DeadZone.h"
#include "game/mechanics/JumpModifier.h"
#include "game/mechanics/MovingPlatform.h"
#include "game/mechanics/ParentController.h"
#include "game/mechanics/RotationPlatform.h"
#include "game/monster/EnemyData.h"
#include "game/monster/EnemySpawner.h"
#include "game/monster/SoundCreator.h"
#include "game/rules/HidePlace.h"

using engine::Entity;

namespace {

constexpr float RiderHeight = 1.0f;  // how far above a platform's top its riders are carried

// What a level scene needs of a layout beyond its format; the fault, or empty when it has it all.
std::string MissingForAMatch(const LevelLayout& layout) {
    if (!layout.match) return "'match' is missing";
    if (layout.Points("playerSpawn").empty()) return "points 'playerSpawn' needs at least one point";
    if (layout.Points("enemySpawner").size() != 1) return "points 'enemySpawner' needs exactly one point";
    return {};
}

// Each call makes a new material, so recolouring one look leaves the others as they are.
engine::MaterialRef Material(std::string name, glm::vec4 color) {
    return std::make_shared<engine::Material>(engine::Material{std::move(name), color});
}

// A drawn box as a child of `parent`, so the parent's collider keeps its own size.
void AddLook(Entity& parent, const std::string& name, const glm::vec3& position, const glm::quat& rotation,
             const glm::vec3& size, const glm::vec4& color) {
    Entity* look = parent.GetScene().CreateEntity("Look", &parent);
    look->Transform().SetLocalPosition(position);
    look->Transform().SetLocalRotation(rotation);
    look->Transform().SetLocalScale(size);
    auto* renderer = look->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::PrimitiveMesh::Box;
    renderer->SetMaterial(Material(name, color));
}

// Looks are paired with layout entries by index: child i of "Geometry" is taken to be entry i. The
// names are not compared, so the builder must keep the layout's order.
void DrawGeometry(LevelInstance& level) {
    engine::Transform* geometry = level.GetEntity().Transform().Find("Geometry");
    const auto& entries = level.Layout().geometry;
    // With differing counts the pairing by index would colour the wrong pieces, so nothing is
    // drawn at all.
    if (!geometry || geometry->ChildCount() != static_cast<int>(entries.size())) return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LayoutGeometry& g = entries[i];
        const auto& color = g.color;
        // An entry without a colour keeps its entity but gets no look.
        if (!color) continue;
        Entity& e = geometry->GetChild(static_cast<int>(i))->GetEntity();
        if (g.shape == LayoutShape::Box) {
            AddLook(e, g.name, glm::vec3(0), glm::quat(1, 0, 0, 0), g.size, *color);
        } else if (g.shape == LayoutShape::Ramp) {
            // A plank along the slope, from the low -z end to the high +z end.
            const float length = std::hypot(g.size.z, g.size.y);
            // A ramp 4 deep and 3 high gives a plank 5 long at about 36.9 degrees. The angle is
            // negated below because a positive turn about x would lower the +z end.
            const float pitch = std::atan2(g.size.y, g.size.z);
            const glm::quat tilt = glm::angleAxis(-pitch, glm::vec3(1, 0, 0));
            // The shift is half the plank's 0.1 thickness, taken along its own tilted normal, so
            // its upper face lies on the slope instead of its middle.
            AddLook(e, g.name, tilt * glm::vec3(0, -0.05f, 0), tilt, {g.size.x, 0.1f, length}, *color);
        }
    }
}

void PlaceVolumes(LevelInstance& level) {
    engine::Scene& scene = level.GetEntity().GetScene();
    Entity* volumes = scene.CreateEntity("Volumes", &level.GetEntity());
    for (const LayoutVolume& v : level.Layout().volumes) {
        // Other kinds are left out here, which is why the last branch below can take whatever
        // remains as a dead zone.
        if (v.kind != "hide" && v.kind != "sound" && v.kind != "trampoline" && v.kind != "deadZone") continue;
        Entity* e = scene.CreateEntity(v.name, volumes);
        // Off the raycast layers: volumes never stop a monster's sight or a hider's facing ray.
        e->SetLayer(Layers::IgnoreRaycast);
        e->Transform().SetPositionAndRotation(v.pose.position, v.pose.Rotation());
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(v.size);
        // As a trigger the box reports what enters it without blocking movement.
        box->SetIsTrigger(true);
        box->SetIsStatic(true);
        if (v.kind == "hide") {
            e->AddComponent<HidePlace>();
            if (auto color = v.color) {
                // The colour is a copy, so the new alpha does not reach the layout, and the alpha
                // written in the map is ignored for hiding places.
                color->a = 0.55f;  // foliage, hay or a curtain one can see into
                AddLook(*e, v.name, glm::vec3(0), glm::quat(1, 0, 0, 0), v.size, *color);
            }
        } else if (v.kind == "sound") {
            // A sound volume that names no sound uses Branch.
            e->AddComponent<SoundCreator>()->_soundType = v.sound.value_or(SoundType::Branch);
        } else if (v.kind == "trampoline") {
            // Without a height in the layout the component keeps its own default. The pad is 0.1
            // thick and rests on the bottom of the volume: for a volume 2 high its centre is at
            // -0.95, so it spans -1 to -0.9.
            auto* trampoline = e->AddComponent<JumpModifier>();
            trampoline->jumpHeithtModifier = v.jumpHeight.value_or(trampoline->jumpHeithtModifier);
            // Its pad lies on the floor; the volume above it is where a jump takes off.
            if (const auto& color = v.color)
                AddLook(*e, v.name, {0, 0.05f - v.size.y / 2, 0}, glm::quat(1, 0, 0, 0),
                        {v.size.x, 0.1f, v.size.z}, *color);
        } else {
            e->AddComponent<DeadZone>();
        }
    }
}

// Solid boxes that travel or turn, each carrying whoever stands on it through a rider volume over
// its top. They are no part of the nav mesh: the agents keep to the ground around them.
void PlacePlatforms(LevelInstance& level) {
    const auto& platforms = level.Layout().platforms;
    if (platforms.empty()) return;
    engine::Scene& scene = level.GetEntity().GetScene();
    Entity* root = scene.CreateEntity("Platforms", &level.GetEntity());
    for (const LayoutPlatform& p : platforms) {
        Entity* e = scene.CreateEntity(p.name, root);
        e->Transform().SetPositionAndRotation(p.pose.position, p.pose.Rotation());
        e->AddComponent<engine::BoxCollider>()->SetSize(p.size);  // kinematic: it follows its transform
        if (p.color) AddLook(*e, p.name, glm::vec3(0), glm::quat(1, 0, 0, 0), p.size, *p.color);
        Entity* riders = scene.CreateEntity("Riders", e);
        riders->SetLayer(Layers::IgnoreRaycast);
        // The rider volume stands directly on the platform's top. For a platform 0.4 high the
        // centre is at 0.2 + 0.5 = 0.7, so the volume reaches from 0.2 to 1.2 above the platform's
        // centre.
        riders->Transform().SetLocalPosition({0, p.size.y / 2 + RiderHeight / 2, 0});
        auto* volume = riders->AddComponent<engine::BoxCollider>();
        volume->SetSize({p.size.x, RiderHeight, p.size.z});
        volume->SetIsTrigger(true);
        riders->AddComponent<ParentController>();
        if (p.moving) {
            auto* platform = e->AddComponent<MovingPlatform>();
            platform->_speed = p.speed;
            platform->_delay = p.delay;
            // The waypoints hang beside the platform, not under it; as its children they would
            // move along with it and it could not reach them.
            Entity* waypoints = scene.CreateEntity(p.name + " Waypoints", root);
            for (std::size_t i = 0; i < p.waypoints.size(); ++i) {
                Entity* w = scene.CreateEntity(p.name + " " + std::to_string(i), waypoints);
                // Waypoints are added in layout order, and their names count from 0.
                w->Transform().SetPosition(p.waypoints[i]);
                platform->_waypoints.emplace_back(w);
            }
        } else {
            // A platform is either moving or turning: one not marked as moving gets only the
            // rotation speed, and its waypoints are not read.
            e->AddComponent<RotationPlatform>()->_rotationSpeed = p.rotationSpeed;
        }
    }
}

// The component goes on the link's own entity and keeps a reference to the link. A name that
// yields no link is passed over without a message.
void PlaceCostChangers(LevelInstance& level) {
    for (const std::string& name : level.Layout().costChangers)
        if (engine::Ref<engine::NavMeshLink> link = level.Link(name))
            link->GetEntity().AddComponent<CostChanger>()->link = link;
}

}  // namespace

namespace LevelScenes {

// An empty result stands for a scene that has no level map, and LoadMap refuses it.
std::string_view LayoutFile(Scenes level) {
    switch (level) {
        case Scenes::House:
            return "House.json";
        case Scenes::Farm:
            return "Farm.json";
        case Scenes::Saloon:
            return "Saloon.json";
        default:
            return {};
    }
}

// A text can be refused twice: by the parser for its format, then here for lacking what a match
// needs. In both cases the result carries an error and no layout, which is what callers test for.
MapLayoutResult ParseMap(std::string_view text, std::string_view file) {
    MapLayoutResult result;
    LevelLayoutResult read = LevelLayoutLoader::Parse(text, file);
    if (!read) {
        result.error = read.error;
        return result;
    }
    if (const std::string missing = MissingForAMatch(*read.layout); !missing.empty()) {
        result.error = std::string(file) + ": " + missing;
        engine::Log::Error("Level layout refused: " + result.error);
        return result;
    }
    // The match settings are copied out before the next line moves the layout away, after which it
    // can no longer be read through this result.
    result.match = *read.layout->match;
    result.layout = std::move(read.layout);
    return result;
}

MapLayoutResult LoadMap(Scenes level) {
    const std::string_view file = LayoutFile(level);
    // The lookup runs even for an empty file name; the test below covers both an unlisted scene
    // and a file without text.
    const std::string_view text = MapTexts::Text(file);
    if (file.empty() || text.empty()) {
        MapLayoutResult result;
        result.error = engine::Str("no built-in layout for the scene ", SceneName(level));
        engine::Log::Error("Level layout refused: " + result.error);
        return result;
    }
    // The text is already in memory, so the path is not opened here; it tells the reader of an
    // error which map is at fault.
    return ParseMap(text, std::string("content/levels/maps/") + std::string(file));
}

std::shared_ptr<EnemyData> LevelEnemyData(Scenes level) { return LevelTemplates::LevelEnemyData(level); }

// A refused map gives null and leaves the scene untouched. Otherwise the layout builder has to run
// first, because the later steps look up the geometry, the points and the links it made.
LevelInstance* BuildLevel(engine::Scene& scene, const MapLayoutResult& map) {
    if (!map) return nullptr;
    ApplyLevelCollisionMatrix();
    LevelInstance* level = LevelLayoutBuilder::Build(scene, *map.layout);
    // Bake errors are logged but do not stop the build, so a level can come up with a faulty nav
    // mesh.
    for (const std::string& error : level->BakeErrors()) engine::Log::Error("Level nav mesh: " + error);
    DrawGeometry(*level);
    PlaceVolumes(*level);
    PlacePlatforms(*level);
    PlaceCostChangers(*level);
    return level;
}

// The spawner takes the pose of the first "enemySpawner" point, and the result is null if that
// point is absent. ParseMap already demands exactly one, so this matters for levels whose layout
// was not checked there.
EnemySpawner* PlaceEnemySpawner(LevelInstance& level, std::shared_ptr<EnemyData> data) {
    const auto pose = level.Points("enemySpawner");
    if (pose.empty() || !pose[0]) return nullptr;
    Entity* e = level.GetEntity().GetScene().CreateEntity("EnemySpawner", &level.GetEntity());
    e->Transform().SetPositionAndRotation(pose[0]->Transform().Position(), pose[0]->Transform().Rotation());
    auto* spawner = e->AddComponent<EnemySpawner>();
    spawner->data = std::move(data);
    spawner->patrolPoints = level.Points("patrolPoints");
    return spawner;
}

// The Map gets an entity of its own at the top of the scene, not under the level. Counts come from
// the match settings and places from the layout's named points, so the two must suit each other.
Map* PlaceMap(LevelInstance& level, const MatchSettings& match, engine::Ref<EnemySpawner> spawner) {
    auto* map = level.GetEntity().GetScene().CreateEntity("Map")->AddComponent<Map>();
    map->_playerSpawn = level.Points("playerSpawn");
    map->keysesCount = match.keysesCount;
    map->_flaskCount = match.flaskCount;
    map->_keyPoints = level.Points("keyPoints");
    map->_flaskPoints = level.Points("flaskPoints");
    map->_boosterPoints = level.Points("boosterPoints");
    map->_hiderPlaces = level.Points("hiderPlaces");
    map->_enemySpawner = spawner;
    return map;
}

void BuildLevelScene(engine::Scene& scene, Scenes level) {
    const MapLayoutResult map = LoadMap(level);
    LevelInstance* instance = BuildLevel(scene, map);
    // With a refused map the scene stays empty, having neither a Map nor a Gameplay runner.
    if (!instance) return;
    EnemySpawner* spawner = PlaceEnemySpawner(*instance, LevelEnemyData(level));
    Map* referee = PlaceMap(*instance, map.match, spawner);
    // The runner comes last: at its first frame it hands the level canvas to the map.
    auto* gameplay = scene.CreateEntity("Gameplay")->AddComponent<Gameplay>();
    gameplay->_peopleCount = map.match.peopleCount;
    gameplay->_map = referee;
}

// A scene already registered under a level's name is kept, so a replacement has to be registered
// before this call. The lambda captures the level by value because it runs after the loop has
// ended.
void Register(engine::World& world) {
    for (Scenes level : kLevels) {
        const std::string name(SceneName(level));
        if (!world.HasScene(name))
            world.RegisterScene(name, [level](engine::Scene& scene) { BuildLevelScene(scene, level); });
    }
}

}  // namespace LevelScenes
