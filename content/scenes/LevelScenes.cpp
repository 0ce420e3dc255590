#include "content/scenes/LevelScenes.h"

#include <algorithm>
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

using Json = nlohmann::ordered_json;

constexpr float RiderHeight = 1.0f;  // how far above a platform's top its riders are carried

struct MapFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int MatchInt(const Json& match, const char* key, int min, int max) {
    auto it = match.find(key);
    if (it == match.end()) throw MapFault(std::string("match: '") + key + "' is missing");
    const double d = it->is_number() ? it->get<double>() : 0.5;
    if (!it->is_number() || d != std::floor(d) || d < min || d > max)
        throw MapFault(std::string("match: '") + key + "' must be a whole number from " +
                       std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(d);
}

std::optional<glm::vec4> Color(const Json& fields, const std::string& where) {
    auto it = fields.find("color");
    if (it == fields.end()) return std::nullopt;
    const Json& c = *it;
    bool ok = c.is_array() && c.size() == 3;
    for (std::size_t i = 0; ok && i < 3; ++i)
        ok = c[i].is_number() && c[i].get<float>() >= 0 && c[i].get<float>() <= 1;
    if (!ok) throw MapFault(where + ": 'color' must be three numbers from 0 to 1");
    return glm::vec4(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1.0f);
}

std::optional<SoundType> SoundByName(std::string_view name) {
    for (int i = 0; i < kSoundTypeCount; ++i)
        if (SoundTypeName(static_cast<SoundType>(i)) == name) return static_cast<SoundType>(i);
    return std::nullopt;
}

SoundType VolumeSound(const LayoutVolume& v) {
    auto it = v.fields.find("sound");
    const std::string where = "volume '" + v.name + "'";
    if (it == v.fields.end()) throw MapFault(where + ": 'sound' is missing");
    const auto sound = it->is_string() ? SoundByName(it->get<std::string>()) : std::nullopt;
    if (!sound) throw MapFault(where + ": 'sound' " + it->dump() + " is not a sound of the game");
    return *sound;
}

// An optional number of at least `min` (any finite number without one).
float Number(const Json& fields, const char* key, float fallback, const std::string& where,
             std::optional<float> min = std::nullopt) {
    auto it = fields.find(key);
    if (it == fields.end()) return fallback;
    const float v = it->is_number() ? it->get<float>() : NAN;
    if (!std::isfinite(v) || (min && v < *min))
        throw MapFault(where + ": '" + key + "' must be a number" +
                       (min ? engine::Str(" of at least ", *min) : ""));
    return v;
}

glm::vec3 Vec3(const Json& v, const std::string& what) {
    bool ok = v.is_array() && v.size() == 3;
    for (std::size_t i = 0; ok && i < 3; ++i) ok = v[i].is_number() && std::isfinite(v[i].get<float>());
    if (!ok) throw MapFault(what + " must be three numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float TrampolineHeight(const LayoutVolume& v) {
    return Number(v.fields, "jumpHeight", JumpModifier{}.jumpHeithtModifier, "volume '" + v.name + "'", 0.1f);
}

// A platform of the map's "platforms" list, read and checked.
struct PlatformSpec {
    std::string name;
    bool moving = false;
    LayoutPose pose;
    glm::vec3 size{1.0f};
    std::optional<glm::vec4> color;
    std::vector<glm::vec3> waypoints;
    float speed = 1, delay = 1, rotationSpeed = 30;
};

std::vector<PlatformSpec> ReadPlatforms(const LevelLayout& layout) {
    std::vector<PlatformSpec> out;
    auto list = layout.fields.find("platforms");
    if (list == layout.fields.end()) return out;
    if (!list->is_array()) throw MapFault("'platforms' must be an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        PlatformSpec p;
        p.name = e.is_object() && e.contains("name") && e["name"].is_string()
                     ? e["name"].get<std::string>()
                     : "platform" + std::to_string(i);
        const std::string where = "platform '" + p.name + "'";
        if (!e.is_object()) throw MapFault(where + " is not an object");
        const std::string kind = e.value("kind", Json()).is_string() ? e["kind"].get<std::string>() : "";
        if (kind != "moving" && kind != "rotating")
            throw MapFault(where + ": 'kind' must be \"moving\" or \"rotating\"");
        p.moving = kind == "moving";
        if (!e.contains("position") || !e.contains("size"))
            throw MapFault(where + ": 'position' and 'size' are needed");
        p.pose.position = Vec3(e["position"], where + ": 'position'");
        if (e.contains("rotation")) p.pose.rotation = Vec3(e["rotation"], where + ": 'rotation'");
        p.size = Vec3(e["size"], where + ": 'size'");
        if (!(p.size.x > 0 && p.size.y > 0 && p.size.z > 0))
            throw MapFault(where + ": 'size' must be positive");
        p.color = Color(e, where);
        if (p.moving) {
            auto points = e.find("waypoints");
            if (points == e.end() || !points->is_array() || points->empty())
                throw MapFault(where + ": 'waypoints' must list one point or more");
            for (std::size_t k = 0; k < points->size(); ++k)
                p.waypoints.push_back(Vec3((*points)[k], where + ": waypoint " + std::to_string(k)));
            p.speed = Number(e, "speed", p.speed, where, 0.01f);
            p.delay = Number(e, "delay", p.delay, where, 0.0f);
        } else {
            p.rotationSpeed = Number(e, "rotationSpeed", p.rotationSpeed, where);
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<std::string> CostChangerLinks(const LevelLayout& layout) {
    std::vector<std::string> out;
    auto list = layout.fields.find("costChangers");
    if (list == layout.fields.end()) return out;
    if (!list->is_array()) throw MapFault("'costChangers' must be an array of link names");
    for (const Json& name : *list) {
        const bool known = name.is_string() &&
                           std::any_of(layout.links.begin(), layout.links.end(), [&](const LayoutLink& l) {
                               return l.name == name.get<std::string>();
                           });
        if (!known)
            throw MapFault("'costChangers' names " + name.dump() + ", which is not a link of the map");
        out.push_back(name.get<std::string>());
    }
    return out;
}

// Checks what the level scenes read beyond the layout format; throws MapFault naming the entry.
MatchSettings CheckMap(const LevelLayout& layout) {
    auto match = layout.fields.find("match");
    if (match == layout.fields.end()) throw MapFault("'match' is missing");
    if (!match->is_object()) throw MapFault("'match' must be an object");
    MatchSettings m;
    m.keysesCount = MatchInt(*match, "keysesCount", 0, 100);
    m.flaskCount = MatchInt(*match, "flaskCount", 0, 100);
    m.peopleCount = MatchInt(*match, "peopleCount", 1, 6);
    for (const LayoutGeometry& g : layout.geometry) Color(g.fields, "geometry '" + g.name + "'");
    for (const LayoutVolume& v : layout.volumes) {
        Color(v.fields, "volume '" + v.name + "'");
        if (v.kind == "sound") VolumeSound(v);
        if (v.kind == "trampoline") TrampolineHeight(v);
    }
    ReadPlatforms(layout);
    CostChangerLinks(layout);
    if (layout.Points("playerSpawn").empty()) throw MapFault("points 'playerSpawn' needs at least one point");
    if (layout.Points("enemySpawner").size() != 1)
        throw MapFault("points 'enemySpawner' needs exactly one point");
    return m;
}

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

void DrawGeometry(LevelInstance& level) {
    engine::Transform* geometry = level.GetEntity().Transform().Find("Geometry");
    const auto& entries = level.Layout().geometry;
    if (!geometry || geometry->ChildCount() != static_cast<int>(entries.size())) return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LayoutGeometry& g = entries[i];
        const auto color = Color(g.fields, g.name);
        if (!color) continue;
        Entity& e = geometry->GetChild(static_cast<int>(i))->GetEntity();
        if (g.shape == LayoutShape::Box) {
            AddLook(e, g.name, glm::vec3(0), glm::quat(1, 0, 0, 0), g.size, *color);
        } else if (g.shape == LayoutShape::Ramp) {
            // A plank along the slope, from the low -z end to the high +z end.
            const float length = std::hypot(g.size.z, g.size.y);
            const float pitch = std::atan2(g.size.y, g.size.z);
            const glm::quat tilt = glm::angleAxis(-pitch, glm::vec3(1, 0, 0));
            AddLook(e, g.name, tilt * glm::vec3(0, -0.05f, 0), tilt, {g.size.x, 0.1f, length}, *color);
        }
    }
}

void PlaceVolumes(LevelInstance& level) {
    engine::Scene& scene = level.GetEntity().GetScene();
    Entity* volumes = scene.CreateEntity("Volumes", &level.GetEntity());
    for (const LayoutVolume& v : level.Layout().volumes) {
        if (v.kind != "hide" && v.kind != "sound" && v.kind != "trampoline" && v.kind != "deadZone") continue;
        Entity* e = scene.CreateEntity(v.name, volumes);
        // Off the raycast layers: volumes never stop a monster's sight or a hider's facing ray.
        e->SetLayer(Layers::IgnoreRaycast);
        e->Transform().SetPositionAndRotation(v.pose.position, v.pose.Rotation());
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(v.size);
        box->SetIsTrigger(true);
        box->SetIsStatic(true);
        if (v.kind == "hide") {
            e->AddComponent<HidePlace>();
            if (auto color = Color(v.fields, v.name)) {
                color->a = 0.55f;  // foliage, hay or a curtain one can see into
                AddLook(*e, v.name, glm::vec3(0), glm::quat(1, 0, 0, 0), v.size, *color);
            }
        } else if (v.kind == "sound") {
            e->AddComponent<SoundCreator>()->_soundType = VolumeSound(v);
        } else if (v.kind == "trampoline") {
            e->AddComponent<JumpModifier>()->jumpHeithtModifier = TrampolineHeight(v);
            // Its pad lies on the floor; the volume above it is where a jump takes off.
            if (auto color = Color(v.fields, v.name))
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
    const auto platforms = ReadPlatforms(level.Layout());
    if (platforms.empty()) return;
    engine::Scene& scene = level.GetEntity().GetScene();
    Entity* root = scene.CreateEntity("Platforms", &level.GetEntity());
    for (const PlatformSpec& p : platforms) {
        Entity* e = scene.CreateEntity(p.name, root);
        e->Transform().SetPositionAndRotation(p.pose.position, p.pose.Rotation());
        e->AddComponent<engine::BoxCollider>()->SetSize(p.size);  // kinematic: it follows its transform
        if (p.color) AddLook(*e, p.name, glm::vec3(0), glm::quat(1, 0, 0, 0), p.size, *p.color);
        Entity* riders = scene.CreateEntity("Riders", e);
        riders->SetLayer(Layers::IgnoreRaycast);
        riders->Transform().SetLocalPosition({0, p.size.y / 2 + RiderHeight / 2, 0});
        auto* volume = riders->AddComponent<engine::BoxCollider>();
        volume->SetSize({p.size.x, RiderHeight, p.size.z});
        volume->SetIsTrigger(true);
        riders->AddComponent<ParentController>();
        if (p.moving) {
            auto* platform = e->AddComponent<MovingPlatform>();
            platform->_speed = p.speed;
            platform->_delay = p.delay;
            Entity* waypoints = scene.CreateEntity(p.name + " Waypoints", root);
            for (std::size_t i = 0; i < p.waypoints.size(); ++i) {
                Entity* w = scene.CreateEntity(p.name + " " + std::to_string(i), waypoints);
                w->Transform().SetPosition(p.waypoints[i]);
                platform->_waypoints.emplace_back(w);
            }
        } else {
            e->AddComponent<RotationPlatform>()->_rotationSpeed = p.rotationSpeed;
        }
    }
}

void PlaceCostChangers(LevelInstance& level) {
    for (const std::string& name : CostChangerLinks(level.Layout()))
        if (engine::Ref<engine::NavMeshLink> link = level.Link(name))
            link->GetEntity().AddComponent<CostChanger>()->link = link;
}

}  // namespace

namespace LevelScenes {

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

MapLayoutResult ParseMap(std::string_view text, std::string_view file) {
    MapLayoutResult result;
    LevelLayoutResult read = LevelLayoutLoader::Parse(text, file);
    if (!read) {
        result.error = read.error;
        return result;
    }
    try {
        result.match = CheckMap(*read.layout);
        result.layout = std::move(read.layout);
    } catch (const MapFault& e) {
        result.error = std::string(file) + ": " + e.what();
        engine::Log::Error("Level layout refused: " + result.error);
    }
    return result;
}

MapLayoutResult LoadMap(Scenes level) {
    const std::string_view file = LayoutFile(level);
    const std::string_view text = MapTexts::Text(file);
    if (file.empty() || text.empty()) {
        MapLayoutResult result;
        result.error = engine::Str("no built-in layout for the scene ", SceneName(level));
        engine::Log::Error("Level layout refused: " + result.error);
        return result;
    }
    return ParseMap(text, std::string("content/levels/maps/") + std::string(file));
}

std::shared_ptr<EnemyData> LevelEnemyData(Scenes level) { return LevelTemplates::LevelEnemyData(level); }

LevelInstance* BuildLevel(engine::Scene& scene, const MapLayoutResult& map) {
    if (!map) return nullptr;
    ApplyLevelCollisionMatrix();
    LevelInstance* level = LevelLayoutBuilder::Build(scene, *map.layout);
    for (const std::string& error : level->BakeErrors()) engine::Log::Error("Level nav mesh: " + error);
    DrawGeometry(*level);
    PlaceVolumes(*level);
    PlacePlatforms(*level);
    PlaceCostChangers(*level);
    return level;
}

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
    if (!instance) return;
    EnemySpawner* spawner = PlaceEnemySpawner(*instance, LevelEnemyData(level));
    Map* referee = PlaceMap(*instance, map.match, spawner);
    // The runner comes last: at its first frame it hands the level canvas to the map.
    auto* gameplay = scene.CreateEntity("Gameplay")->AddComponent<Gameplay>();
    gameplay->_peopleCount = map.match.peopleCount;
    gameplay->_map = referee;
}

void Register(engine::World& world) {
    for (Scenes level : kLevels) {
        const std::string name(SceneName(level));
        if (!world.HasScene(name))
            world.RegisterScene(name, [level](engine::Scene& scene) { BuildLevelScene(scene, level); });
    }
}

}  // namespace LevelScenes
