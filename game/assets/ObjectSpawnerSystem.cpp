/*
 * Loads the template database once, then turns keys into templates and tracks the copies made from
 * them. Initialisation builds the loader and the key service and sets the ready flag last; Lookup
 * tests that flag before it touches the key service, and callers reach for the loader only after
 * Lookup has succeeded. Remember and ClearSpawnedObjects share the list of copies, while
 * ReleaseAllPrefabs concerns only the cached template handles.
 */
#include "game/assets/ObjectSpawnerSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/EntryPoint.h"

namespace PrefabManagement {

using engine::Log;
using engine::Str;

engine::Task<void> ObjectSpawnerSystem::InitializeAsync(EntryPoint* initer) {
    if (_isInitialized) {
        Log::Warning("ObjectSpawner is already initialized.");
        co_return;
    }
    // Taken before the await, because the component can be destroyed while the database loads;
    // members are touched afterwards only if this reference still holds.
    engine::Ref<ObjectSpawnerSystem> self = this;
    _initer = initer;
    Log::Info("Initializing ObjectSpawner...");
    Log::Info(Str("Loading PrefabDatabase with key '", PrefabKeys::PrefabDataBaseKey, "'..."));
    engine::AssetHandle<PrefabDatabase> handle =
        co_await engine::Assets::Database().LoadAsync<PrefabDatabase>(PrefabKeys::PrefabDataBaseKey);
    if (!self) co_return;
    if (!handle.Succeeded()) {
        Log::Error("Failed to load PrefabDatabase.");
        Log::Info(Str("PrefabDatabase: ", handle.Error()));
        co_return;
    }
    databaseHandle_ = handle;
    _database = handle.Asset();
    Log::Info("PrefabDatabase loaded successfully.");
    _prefabLoader = std::make_shared<PrefabLoader>();
    _prefabDatabaseService = std::make_shared<PrefabDatabaseService>(*_database);
    _spawnedObjects.clear();
    Log::Info("ObjectSpawner initialized.");
    // A failed load returns before this point, so a later call can try again.
    _isInitialized = true;
}

std::optional<engine::TemplateRef> ObjectSpawnerSystem::Lookup(const std::string& key) const {
    if (!_isInitialized) {
        Log::Error(Str("ObjectSpawner is not initialized; '", key, "' cannot be loaded."));
        return std::nullopt;
    }
    return _prefabDatabaseService->GetPrefab(key);
}

engine::Task<TemplatePtr> ObjectSpawnerSystem::GetGameobject(std::string key) {
    std::optional<engine::TemplateRef> reference = Lookup(key);
    // An already completed task, so a failed lookup is awaited just like a load.
    if (!reference) return engine::Task<TemplatePtr>::FromResult(nullptr);
    return _prefabLoader->LoadGameObjectAsync(std::move(key), *reference);
}

void ObjectSpawnerSystem::Remember(engine::Entity* spawned) {
    // Entries whose entity has gone are dropped first, so the list does not keep growing as scenes
    // come and go.
    _spawnedObjects.erase(std::remove_if(_spawnedObjects.begin(), _spawnedObjects.end(),
                                         [](const engine::Ref<engine::Entity>& e) { return !e; }),
                          _spawnedObjects.end());
    if (spawned) _spawnedObjects.emplace_back(spawned);
}

void ObjectSpawnerSystem::ClearSpawnedObjects() {
    for (const auto& spawned : _spawnedObjects)
        if (spawned) engine::Destroy(spawned.Get());
    _spawnedObjects.clear();
}

void ObjectSpawnerSystem::ReleaseAllPrefabs() {
    if (_prefabLoader) _prefabLoader->ReleaseAll();
}

void ObjectSpawnerSystem::OnDestroyed() {
    if (_isInitialized) ReleaseAllPrefabs();
}

}  // namespace PrefabManagement
