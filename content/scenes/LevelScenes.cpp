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
#include "game/monster/EnemyData.h"
#include "game/monster/EnemySpawner.h"
#include "game/monster/SoundCreator.h"
#include "game/rules/HidePlace.h"

using engine::Entity;

namespace {

using Json = nlohmann::ordered_json;

struct MapFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int MatchInt(const Json& match, const char* key, int min, int max) {
    auto it = match.find(key);
    if (it == match.end()) throw MapFault(std::string("match: '") + key + "' is missing");
    const double d = it->is_number() ? it->get<double>() : 0.5;
    if (!it->is_number() || d != std::floor(d) || d < min || d > max)
        throw MapFault(std::string("match: '") + key + "' must be a whole number from " + std::to_string(min) +
                       " to " + std::to_string(max));
    return static_cast<int>(d);
}

std::optional<glm::vec4> Color(const Json& fields, const std::string& where) {
    auto it = fields.find("color");
    if (it == fields.end()) return std::nullopt;
    const Json& c = *it;
    bool ok = c.is_array() && c.size() == 3;
    for (std::size_t i = 0; ok && i < 3; ++i) ok = c[i].is_number() && c[i].get<float>() >= 0 && c[i].get<float>() <= 1;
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
    }
    if (layout.Points("playerSpawn").empty()) throw MapFault("points 'playerSpawn' needs at least one point");
    if (layout.Points("enemySpawner").size() != 1) throw MapFault("points 'enemySpawner' needs exactly one point");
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
        if (v.kind != "hide" && v.kind != "sound") continue;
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
        } else {
            e->AddComponent<SoundCreator>()->_soundType = VolumeSound(v);
        }
    }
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
