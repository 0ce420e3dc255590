#pragma once
// Assets by key. Content registers a maker for each key; the game loads by key and gets a handle.
//
//   db.Register<Configs>("Configs", [] { return std::make_shared<Configs>(); });
//   AssetHandle<Configs> h = co_await db.LoadAsync<Configs>("Configs");
//
// A load never completes synchronously: its task completes in the routines phase of a later frame
// (the next one). Loads of one key share the database's cached copy: the maker runs once, however
// many loads come, until the last claim on the key is released (see AssetHandle.h). Failures are
// results, not crashes, and the database logs nothing: an unknown key, a key registered with another
// type, or a maker that throws or makes nothing gives a handle whose Error() says why; the caller
// decides what to log. Registering a key again replaces its maker and drops its cached copy; claims
// on the earlier registration end without touching the new one.
//
// Main thread only. Which database the game uses: Assets::Database() (Assets.h).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/TypeName.h"
#include "engine/core/Task.h"

namespace engine {

namespace detail {
struct AssetStore {
    struct Entry {
        std::type_index type;
        std::string typeName;
        std::function<std::shared_ptr<void>()> make;
        std::uint64_t generation;
        std::shared_ptr<void> cached;
        int claims = 0;
        int requests = 0;
    };
    std::map<std::string, Entry, std::less<>> entries;
    std::uint64_t nextGeneration = 1;
};

Task<std::shared_ptr<AssetClaim>> LoadAsset(std::weak_ptr<AssetStore> store, std::string key,
                                            std::type_index type, std::string typeName);

template <class T>
Task<AssetHandle<T>> LoadTyped(std::weak_ptr<AssetStore> store, std::string key) {
    std::shared_ptr<AssetClaim> claim =
        co_await LoadAsset(std::move(store), std::move(key), typeid(T), TypeName<T>());
    co_return AssetHandle<T>(std::move(claim));
}
}  // namespace detail

class AssetDatabase {
public:
    template <class T>
    using Maker = std::function<std::shared_ptr<T>()>;

    AssetDatabase();
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    template <class T>
    void Register(std::string key, Maker<T> make) {
        RegisterUntyped(
            std::move(key), typeid(T), TypeName<T>(),
            [make = std::move(make)]() -> std::shared_ptr<void> { return make ? make() : nullptr; });
    }
    bool Contains(std::string_view key) const;
    std::vector<std::string> Keys() const;  // in key order
    // Live claims on the key's cached copy (0 when nothing is cached).
    int ClaimCount(std::string_view key) const;
    // Loads asked for the key since it was registered, served from the cache or not (diagnostics).
    int RequestCount(std::string_view key) const;

    template <class T>
    Task<AssetHandle<T>> LoadAsync(std::string key) const {
        return detail::LoadTyped<T>(store_, std::move(key));
    }

private:
    void RegisterUntyped(std::string key, std::type_index type, std::string typeName,
                         std::function<std::shared_ptr<void>()> make);
    std::shared_ptr<detail::AssetStore> store_;
};

}  // namespace engine
