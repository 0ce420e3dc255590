#pragma once
// Spawns objects from templates by key. InitializeAsync loads the template database ("PrefabDataBase")
// once; Spawn resolves a key to its template, loads the template once (PrefabLoader) and makes a
// fresh copy at a pose in the active scene. Every failure is logged and gives an empty result.
// Before a successful InitializeAsync, Spawn, GetPrefab and GetGameobject log that the spawner is
// not initialised and give nothing; LoadGameAssetAsync does not need the database.
//
// The spawned-object list holds weak references: spawned objects belong to their scenes and go with
// them, and their entries then read empty (and are dropped as new objects are added).
#include <exception>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/assets/Initializable.h"
#include "game/assets/PrefabDatabase.h"
#include "game/assets/PrefabDatabaseService.h"
#include "game/assets/PrefabLoader.h"

class EntryPoint;

namespace PrefabManagement {

class ObjectSpawnerSystem : public engine::Component, public Initializable {
public:
    engine::Task<void> InitializeAsync(EntryPoint* initer) override;
    bool IsInitialized() const override { return _isInitialized; }
    // Whether the initialised database has a template under the key; logs nothing, so callers can
    // ask about optional templates.
    bool HasPrefab(const std::string& key) const {
        return _isInitialized && _prefabDatabaseService->HasPrefab(key);
    }

    // The root component T of a new copy of the key's template, or an empty Ref on any failure.
    template <class T>
    engine::Task<engine::Ref<T>> Spawn(std::string key, glm::vec3 position, glm::quat rotation) {
        engine::Ref<ObjectSpawnerSystem> self = this;
        std::optional<engine::TemplateRef> reference = Lookup(key);
        if (!reference) {
            if (_isInitialized) engine::Log::Error(engine::Str("Prefab with key '", key, "' not found."));
            co_return engine::Ref<T>();
        }
        std::shared_ptr<PrefabLoader> loader = _prefabLoader;
        std::string failure;
        try {
            TemplatePtr prefab = co_await loader->LoadComponentAsync<T>(key, *reference);
            if (!prefab) co_return engine::Ref<T>();
            if (!self) {
                engine::Log::Warning(
                    engine::Str("ObjectSpawner went away while '", key, "' loaded; nothing spawned."));
                co_return engine::Ref<T>();
            }
            T* copy = prefab->template Instantiate<T>(GetWorld(), position, rotation);
            Remember(copy ? &copy->GetEntity() : nullptr);
            co_return engine::Ref<T>(copy);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        engine::Log::Error(engine::Str("Failed to spawn object with key '", key, "': ", failure));
        co_return engine::Ref<T>();
    }

    // The key's template itself (no copy is made), once its root is known to carry a T.
    template <class T>
    engine::Task<TemplatePtr> GetPrefab(std::string key) {
        std::optional<engine::TemplateRef> reference = Lookup(key);
        if (!reference) return engine::Task<TemplatePtr>::FromResult(nullptr);
        return _prefabLoader->LoadComponentAsync<T>(std::move(key), *reference);
    }
    engine::Task<TemplatePtr> GetGameobject(std::string key);

    // A plain asset of type T under `key` in the asset database, outside the template database and
    // the handle cache; nothing (after logging) when it cannot be loaded.
    template <class T>
    engine::Task<std::shared_ptr<T>> LoadGameAssetAsync(std::string key) {
        engine::AssetHandle<T> handle = co_await engine::Assets::Database().LoadAsync<T>(key);
        if (!handle.Succeeded())
            engine::Log::Error(engine::Str("Failed to load asset with key '", key, "': ", handle.Error()));
        co_return handle.Asset();
    }

    void ClearSpawnedObjects();
    void ReleaseAllPrefabs();
    const std::vector<engine::Ref<engine::Entity>>& SpawnedObjects() const { return _spawnedObjects; }

    void OnDestroyed() override;

private:
    // The key's template reference, or nothing after logging why.
    std::optional<engine::TemplateRef> Lookup(const std::string& key) const;
    void Remember(engine::Entity* spawned);

    std::shared_ptr<PrefabDatabase> _database;
    engine::AssetHandle<PrefabDatabase> databaseHandle_;  // held for the spawner's life
    std::shared_ptr<PrefabLoader> _prefabLoader;
    std::shared_ptr<PrefabDatabaseService> _prefabDatabaseService;
    std::vector<engine::Ref<engine::Entity>> _spawnedObjects;
    bool _isInitialized = false;
    engine::Ref<EntryPoint> _initer;
};

}  // namespace PrefabManagement
