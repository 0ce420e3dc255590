#pragma once
// The outfit of one player as it travels online: six ids, each in the low byte of its own 32-bit
// word (24 bytes in all), in the order bodies, glass, hats, shoes, accessories, skin.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/PerWorld.h"

struct VisualData {
    std::uint32_t bodies = 0;
    std::uint32_t glass = 0;
    std::uint32_t hats = 0;
    std::uint32_t shoes = 0;
    std::uint32_t accessories = 0;
    std::uint32_t skin = 0;

    // Keeps only the low 8 bits, as the layout holds one byte per word.
    static std::uint32_t Byte(int id) { return static_cast<std::uint32_t>(id) & 0xFFu; }

    std::array<std::uint32_t, 6> Words() const { return {bodies, glass, hats, shoes, accessories, skin}; }
    static VisualData FromWords(const std::array<std::uint32_t, 6>& w) {
        return {w[0] & 0xFFu, w[1] & 0xFFu, w[2] & 0xFFu, w[3] & 0xFFu, w[4] & 0xFFu, w[5] & 0xFFu};
    }
    friend bool operator==(const VisualData&, const VisualData&) = default;
};
static_assert(sizeof(VisualData) == 24, "six 32-bit words");

// The local player's identity for the online scenes; memory only, for the run, one per world.
struct LocalData {
    static inline engine::PerWorld<std::string> nickname;
    static inline engine::PerWorld<VisualData> visualData;
};
