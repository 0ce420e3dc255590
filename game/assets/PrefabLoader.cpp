/*
 * Loads templates on request and shares each among the callers that ask for its key. A valid
 * request takes one of three paths: it returns the cached template, waits for a load under way, or
 * starts the load itself. The starter stores a successful handle before it wakes the others, so
 * they find their result in the cache.
 */
#include "game/assets/PrefabLoader.h"

namespace PrefabManagement {

using engine::Log;
using engine::Str;

PrefabLoader::PrefabLoader() : cache_(std::make_shared<Cache>()) {}

engine::Task<TemplatePtr> PrefabLoader::LoadGameObjectAsync(std::string key, engine::TemplateRef reference) {
    // Load is static and receives its own share of the cache, which keeps that state alive across
    // the await.
    return Load(cache_, std::move(key), std::move(reference));
}

engine::Task<TemplatePtr> PrefabLoader::Load(std::shared_ptr<Cache> cache, std::string key,
                                             engine::TemplateRef reference) {
    if (!reference.IsValid()) {
        Log::Error("Invalid AssetReference.");
        co_return nullptr;
    }
    if (auto it = cache->_loadedPrefabs.find(key);
        it != cache->_loadedPrefabs.end() && it->second.Succeeded())
        co_return it->second.Asset();
    if (auto it = cache->loading.find(key); it != cache->loading.end()) {
        // Copied out of the map, since the starter erases the entry before it completes the task.
        engine::Task<void> sameLoad = it->second;
        co_await sameLoad;
        auto done = cache->_loadedPrefabs.find(key);
        co_return done != cache->_loadedPrefabs.end() ? done->second.Asset() : nullptr;
    }
    engine::TaskSource<void> loaded;
    cache->loading[key] = loaded.GetTask();
    engine::AssetHandle<engine::ObjectTemplate> handle = co_await reference.LoadAsync();
    // Erased after a failure too, so the next request for the key starts a fresh load.
    cache->loading.erase(key);
    TemplatePtr prefab = handle.Asset();
    if (handle.Succeeded())
        cache->_loadedPrefabs[key] = std::move(handle);  // the claim of an earlier handle of the key ends
    else
        Log::Error(Str("Failed to load prefab with key '", key, "'."));
    loaded.SetResult();  // the requests that waited read the cache now
    co_return prefab;
}

void PrefabLoader::ReleasePrefab(const std::string& key) {
    auto it = cache_->_loadedPrefabs.find(key);
    if (it == cache_->_loadedPrefabs.end()) return;
    it->second.Release();
    cache_->_loadedPrefabs.erase(it);
}

void PrefabLoader::ReleaseAll() {
    for (auto& [key, handle] : cache_->_loadedPrefabs) handle.Release();
    cache_->_loadedPrefabs.clear();
}

bool PrefabLoader::IsCached(const std::string& key) const { return cache_->_loadedPrefabs.count(key) > 0; }

}  // namespace PrefabManagement
