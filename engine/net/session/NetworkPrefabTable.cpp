/*
 * Keeps the builders of networked templates in a map from the key's hash to key and builder.
 * Registering refuses a clash of ids, so an id in the map stands for one key, and lookups answer
 * null or an invalid id when nothing matches.
 */
#include "engine/net/session/NetworkPrefabTable.h"

#include "engine/core/Log.h"

namespace engine {

NetworkPrefabId NetworkPrefabId::FromKey(std::string_view key) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : key) {
        h ^= c;
        h *= 16777619u;
    }
    // 0 marks an invalid id, so a key that hashes to 0 gets 1 instead.
    return NetworkPrefabId(h == 0 ? 1 : h);
}

NetworkPrefabId NetworkPrefabTable::Register(std::string key, NetworkPrefabBuilder builder) {
    if (key.empty() || !builder) {
        Log::Error("NetworkPrefabTable: a template needs a key and a builder");
        return {};
    }
    const NetworkPrefabId id = NetworkPrefabId::FromKey(key);
    auto it = entries_.find(id.Raw());
    if (it != entries_.end()) {
        Log::Error(it->second.key == key ? Str("NetworkPrefabTable: '", key, "' is registered already")
                                         : Str("NetworkPrefabTable: '", key, "' has the same id as '",
                                               it->second.key, "'; rename one"));
        return {};
    }
    entries_.emplace(id.Raw(), Entry{std::move(key), std::move(builder)});
    return id;
}

// The pointer outlasts later registrations, since unordered_map does not move its elements.
const NetworkPrefabBuilder* NetworkPrefabTable::Find(NetworkPrefabId id) const {
    auto it = entries_.find(id.Raw());
    return it == entries_.end() ? nullptr : &it->second.builder;
}

NetworkPrefabId NetworkPrefabTable::IdOf(std::string_view key) const {
    const NetworkPrefabId id = NetworkPrefabId::FromKey(key);
    auto it = entries_.find(id.Raw());
    // The key is compared as well, because an unregistered key may hash to a registered one's id.
    return it != entries_.end() && it->second.key == key ? id : NetworkPrefabId();
}

const std::string* NetworkPrefabTable::KeyOf(NetworkPrefabId id) const {
    auto it = entries_.find(id.Raw());
    return it == entries_.end() ? nullptr : &it->second.key;
}

}  // namespace engine
