#pragma once
// How a networked property's value lies in 32-bit words. Any trivially copyable type whose size is
// a whole number of words is copied word for word (int, float, PlayerRef, TickTimer, GLM vectors and
// quaternions, a colour of four floats, records of 32-bit fields such as an outfit of six words);
// a bool takes one word (0 or 1); NetworkString<N> takes N + 1.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

#include "engine/net/session/NetworkString.h"

namespace engine {

template <class T>
struct NetworkWords {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0,
                  "a networked property type is trivially copyable and a whole number of 32-bit words");
    static constexpr std::size_t kCount = sizeof(T) / 4;
    static void Write(const T& value, std::span<std::uint32_t> out) {
        std::memcpy(out.data(), &value, sizeof(T));
    }
    static T Read(std::span<const std::uint32_t> in) {
        T value{};
        // Through void*: a record with default member values (an outfit) is trivially copyable too.
        std::memcpy(static_cast<void*>(&value), in.data(), sizeof(T));
        return value;
    }
};

template <>
struct NetworkWords<bool> {
    static constexpr std::size_t kCount = 1;
    static void Write(bool value, std::span<std::uint32_t> out) { out[0] = value ? 1 : 0; }
    static bool Read(std::span<const std::uint32_t> in) { return in[0] != 0; }
};

template <std::size_t N>
struct NetworkWords<NetworkString<N>> {
    static constexpr std::size_t kCount = N + 1;
    static void Write(const NetworkString<N>& value, std::span<std::uint32_t> out) {
        const std::u32string cps = detail::DecodeUtf8(value.Value());
        out[0] = static_cast<std::uint32_t>(cps.size());
        for (std::size_t i = 0; i < N; ++i) out[i + 1] = i < cps.size() ? cps[i] : 0;
    }
    static NetworkString<N> Read(std::span<const std::uint32_t> in) {
        const std::size_t n = in[0] < N ? in[0] : N;
        std::u32string cps(n, U'\0');
        for (std::size_t i = 0; i < n; ++i) cps[i] = static_cast<char32_t>(in[i + 1]);
        return NetworkString<N>(detail::EncodeUtf8(cps));
    }
};

}  // namespace engine
