#pragma once
// The identity of a networked object within a session, the same on every peer. The top 12 bits
// name the player that spawned it (0 for an object of a networked scene), the low 20 bits count:
// a scene object's low bits are its scene's load number (1..255, wrapping) and its place in the scene.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/wire/PlayerRef.h"

namespace engine {

class NetworkId {
public:
    static constexpr int kSerialBits = 20;
    static constexpr std::uint32_t kSerialMask = (1u << kSerialBits) - 1;
    static constexpr std::int32_t kMaxPlayerId = (1 << (32 - kSerialBits)) - 1;
    static constexpr std::uint32_t kMaxSceneObjects = 4096;

    constexpr NetworkId() = default;
    static constexpr NetworkId FromRaw(std::uint32_t raw) { return NetworkId(raw); }
    static constexpr NetworkId ForSpawn(PlayerRef owner, std::uint32_t serial) {
        return NetworkId((static_cast<std::uint32_t>(owner.PlayerId()) << kSerialBits) |
                         (serial & kSerialMask));
    }
    // `sceneLoad` counts from 1; it wraps within 1..255 so the id never reads as none.
    static constexpr NetworkId ForSceneObject(std::uint32_t sceneLoad, std::uint32_t index) {
        const std::uint32_t load = (sceneLoad == 0 ? 0u : (sceneLoad - 1u) % 255u) + 1u;
        return NetworkId((load << 12) | (index & 0xFFFu));
    }

    constexpr std::uint32_t Raw() const { return raw_; }
    constexpr bool IsValid() const { return raw_ != 0; }
    constexpr bool IsSceneObject() const { return raw_ != 0 && (raw_ >> kSerialBits) == 0; }
    // The player whose spawn made it (none for scene objects).
    constexpr PlayerRef Spawner() const {
        return PlayerRef::FromId(static_cast<std::int32_t>(raw_ >> kSerialBits));
    }
    std::string ToString() const { return "[Id:" + std::to_string(raw_) + "]"; }

    friend constexpr bool operator==(NetworkId a, NetworkId b) { return a.raw_ == b.raw_; }
    friend constexpr bool operator<(NetworkId a, NetworkId b) { return a.raw_ < b.raw_; }

private:
    explicit constexpr NetworkId(std::uint32_t raw) : raw_(raw) {}
    std::uint32_t raw_ = 0;
};

}  // namespace engine

template <>
struct std::hash<engine::NetworkId> {
    std::size_t operator()(engine::NetworkId id) const noexcept {
        return std::hash<std::uint32_t>()(id.Raw());
    }
};
