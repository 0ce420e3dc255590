#pragma once
// Loads object templates through the asset database once per key and keeps their handles (the
// handle cache) until released. Requests for a key whose load is still under way wait for that
// same load instead of starting another, so one key never holds two handles.
//
// The loader's state is shared with the loads under way, so a load that completes after its loader
// has gone touches nothing freed.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TypeName.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace PrefabManagement {

using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;

class PrefabLoader {
public:
    PrefabLoader();

    // The template, once its root is known to carry a T; nothing (after logging) otherwise. The
    // template stays cached either way.
    template <class T>
    engine::Task<TemplatePtr> LoadComponentAsync(std::string key, engine::TemplateRef reference) {
        return RequireComponent<T>(LoadGameObjectAsync(key, std::move(reference)), key);
    }
    // The template, without the component check.
    engine::Task<TemplatePtr> LoadGameObjectAsync(std::string key, engine::TemplateRef reference);

    // Releases the key's cached handle, if any.
    void ReleasePrefab(const std::string& key);
    void ReleaseAll();
    bool IsCached(const std::string& key) const;

private:
    struct Cache {
        std::map<std::string, engine::AssetHandle<engine::ObjectTemplate>> _loadedPrefabs;
        std::map<std::string, engine::Task<void>> loading;  // completes when the key's load is done
    };
    static engine::Task<TemplatePtr> Load(std::shared_ptr<Cache> cache, std::string key,
                                          engine::TemplateRef reference);
    template <class T>
    static engine::Task<TemplatePtr> RequireComponent(engine::Task<TemplatePtr> load, std::string key) {
        TemplatePtr prefab = co_await load;
        if (!prefab) co_return nullptr;
        if (!prefab->HasRootComponent<T>()) {
            engine::Log::Error(engine::Str("Component of type ", engine::TypeName<T>(),
                                           " not found on prefab with key '", key, "'."));
            co_return nullptr;
        }
        co_return prefab;
    }

    std::shared_ptr<Cache> cache_;
};

}  // namespace PrefabManagement
