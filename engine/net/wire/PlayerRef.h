#pragma once
// A player of a session: a number given by the relay in join order (1, 2, ...), or none (0).
// Its text form is "#<id>" ("#none" for none), the same on every peer.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class PlayerRef {
public:
    constexpr PlayerRef() = default;
    static constexpr PlayerRef None() { return PlayerRef(); }
    static constexpr PlayerRef FromId(std::int32_t id) { return PlayerRef(id > 0 ? id : 0); }

    constexpr std::int32_t PlayerId() const { return id_; }
    constexpr bool IsNone() const { return id_ == 0; }
    constexpr bool IsRealPlayer() const { return id_ > 0; }
    std::string ToString() const { return IsNone() ? std::string("#none") : "#" + std::to_string(id_); }

    friend constexpr bool operator==(PlayerRef a, PlayerRef b) { return a.id_ == b.id_; }
    friend constexpr bool operator<(PlayerRef a, PlayerRef b) { return a.id_ < b.id_; }

private:
    explicit constexpr PlayerRef(std::int32_t id) : id_(id) {}
    std::int32_t id_ = 0;
};

}  // namespace engine

template <>
struct std::hash<engine::PlayerRef> {
    std::size_t operator()(engine::PlayerRef p) const noexcept {
        return std::hash<std::int32_t>()(p.PlayerId());
    }
};
