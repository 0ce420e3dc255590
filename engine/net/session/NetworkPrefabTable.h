#pragma once
// The templates networked objects are spawned from, by a stable id that is the same on every peer
// (a hash of the key content registers it under, so no peer needs another's table order). Content
// fills one table and hands it to every runner.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Entity;
class World;

class NetworkPrefabId {
public:
    constexpr NetworkPrefabId() = default;
    static constexpr NetworkPrefabId FromRaw(std::uint32_t raw) { return NetworkPrefabId(raw); }
    // The id of a key: FNV-1a of its bytes (0 is never an id).
    static NetworkPrefabId FromKey(std::string_view key);

    constexpr std::uint32_t Raw() const { return raw_; }
    constexpr bool IsValid() const { return raw_ != 0; }
    friend constexpr bool operator==(NetworkPrefabId a, NetworkPrefabId b) { return a.raw_ == b.raw_; }

private:
    explicit constexpr NetworkPrefabId(std::uint32_t raw) : raw_(raw) {}
    std::uint32_t raw_ = 0;
};

// Makes a fresh entity tree at a pose in the world's active scene and returns its root, which
// carries the NetworkObject.
using NetworkPrefabBuilder =
    std::function<Entity*(World&, const glm::vec3& position, const glm::quat& rotation)>;

class NetworkPrefabTable {
public:
    // Registers `builder` under `key`; an empty key, a key registered before or a key whose id
    // another key already has is refused with an error (the returned id is then invalid).
    NetworkPrefabId Register(std::string key, NetworkPrefabBuilder builder);
    const NetworkPrefabBuilder* Find(NetworkPrefabId id) const;
    // The id of a registered key (invalid when the key is not registered).
    NetworkPrefabId IdOf(std::string_view key) const;
    const std::string* KeyOf(NetworkPrefabId id) const;

private:
    struct Entry {
        std::string key;
        NetworkPrefabBuilder builder;
    };
    std::unordered_map<std::uint32_t, Entry> entries_;
};

}  // namespace engine
