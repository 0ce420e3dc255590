/*
 * Registers makers by key and loads assets through a shared store that counts claims. LoadAsset
 * makes or reuses the cached copy and adds a claim; AssetClaim::End takes it back and drops the
 * copy with the last one. Each registration gets its own generation number, by which loads and
 * claims notice that their key has been registered again.
 */
#include "engine/assets/AssetDatabase.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {

void AssetClaim::End() {
    if (released) return;
    released = true;
    asset.reset();
    // A failed load was never counted, so there is nothing to give back.
    if (!held) return;
    held = false;
    // The claim holds the store weakly, so a handle may outlive the database.
    auto s = store.lock();
    if (!s) return;
    auto it = s->entries.find(key);
    if (it == s->entries.end() || it->second.generation != generation) return;  // registered again since
    // With two claims, the first End leaves 1 and keeps the copy; the second reaches 0 and drops
    // it.
    if (--it->second.claims <= 0) {
        it->second.claims = 0;
        it->second.cached.reset();
    }
}

// The strings are taken by value because the coroutine outlives the call that started it.
Task<std::shared_ptr<AssetClaim>> LoadAsset(std::weak_ptr<AssetStore> weak, std::string key,
                                            std::type_index type, std::string typeName) {
    // Suspending before anything else is what keeps a load from completing synchronously. The
    // store is locked only afterwards, so a waiting load does not keep it alive.
    co_await NextFrame{};
    auto claim = std::make_shared<AssetClaim>();
    claim->key = key;
    auto store = weak.lock();
    if (!store) {
        claim->error = Str("the asset database that was asked for '", key, "' is gone");
        co_return claim;
    }
    auto it = store->entries.find(key);
    if (it == store->entries.end()) {
        claim->error = Str("no asset is registered under the key '", key, "'");
        co_return claim;
    }
    // Counted before the type check, so a load with the wrong type is a request too.
    ++it->second.requests;
    if (it->second.type != type) {
        claim->error = Str("the asset '", key, "' is a ", it->second.typeName, ", not a ", typeName);
        co_return claim;
    }
    // Nothing suspends between this check and the claim, so of two loads resumed in one frame the
    // second finds the first one's copy. A failure caches nothing, and the next load runs the
    // maker again.
    if (!it->second.cached) {
        // The maker may register keys itself: keep our own copy of it and look the entry up again.
        auto make = it->second.make;
        const std::uint64_t generation = it->second.generation;
        std::shared_ptr<void> made;
        try {
            made = make();
        } catch (const std::exception& e) {
            claim->error = Str("making the asset '", key, "' failed: ", e.what());
        } catch (...) {
            claim->error = Str("making the asset '", key, "' failed");
        }
        if (!claim->error.empty()) co_return claim;
        // If the maker registered its own key again, the generation has moved on, say from 3 to 4,
        // and its result must not be cached under the new registration.
        it = store->entries.find(key);
        if (it == store->entries.end() || it->second.generation != generation) {
            claim->error = Str("the asset '", key, "' was registered again while it loaded");
            co_return claim;
        }
        if (!made) {
            claim->error = Str("the asset '", key, "' could not be made");
            co_return claim;
        }
        it->second.cached = std::move(made);
    }
    ++it->second.claims;
    claim->asset = it->second.cached;
    claim->store = store;
    claim->generation = it->second.generation;
    // Set together with the count above, so that End subtracts exactly what was added.
    claim->held = true;
    co_return claim;
}

}  // namespace detail

AssetDatabase::AssetDatabase() : store_(std::make_shared<detail::AssetStore>()) {}
AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::RegisterUntyped(std::string key, std::type_index type, std::string typeName,
                                    std::function<std::shared_ptr<void>()> make) {
    // The counter is shared by all keys and not reused, so an old claim cannot match a newer
    // entry.
    const std::uint64_t generation = store_->nextGeneration++;
    store_->entries.insert_or_assign(
        std::move(key),
        detail::AssetStore::Entry{type, std::move(typeName), std::move(make), generation, nullptr, 0, 0});
}

bool AssetDatabase::Contains(std::string_view key) const {
    return store_->entries.find(key) != store_->entries.end();
}

std::vector<std::string> AssetDatabase::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : store_->entries) keys.push_back(key);
    return keys;
}

int AssetDatabase::ClaimCount(std::string_view key) const {
    auto it = store_->entries.find(key);
    return it == store_->entries.end() ? 0 : it->second.claims;
}

int AssetDatabase::RequestCount(std::string_view key) const {
    auto it = store_->entries.find(key);
    return it == store_->entries.end() ? 0 : it->second.requests;
}

}  // namespace engine
