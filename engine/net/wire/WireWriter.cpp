/*
 * Appends each value to one growing buffer, low byte first whatever the host's byte order. A
 * failure throws nothing: it clears ok_, which stays false until Clear().
 */
#include "engine/net/wire/WireWriter.h"

#include <cstring>

namespace engine {

void AppendVar(std::vector<std::uint8_t>& out, std::uint64_t v) {
    // The body runs before the test, so 0 still yields one byte. 300 becomes 0xAC 0x02: low bits
    // 0x2C with the continuation bit, then 2.
    do {
        const auto low = static_cast<std::uint8_t>(v & 0x7F);
        v >>= 7;
        out.push_back(v ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (v);
}

void WireWriter::U16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void WireWriter::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void WireWriter::F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void WireWriter::String(std::string_view s) {
    // Checked before the narrowing cast, which would turn 65,536 into 0. The zero length keeps
    // later fields aligned.
    if (s.size() > 0xFFFF) {
        ok_ = false;
        U16(0);
        return;
    }
    U16(static_cast<std::uint16_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void WireWriter::Words(std::span<const std::uint32_t> words) {
    for (std::uint32_t w : words) U32(w);
}

void WireWriter::Bytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void WireWriter::PatchU16(std::size_t offset, std::uint16_t v) {
    // Both bytes must already exist; patching never grows the buffer.
    if (offset + 2 > bytes_.size()) {
        ok_ = false;
        return;
    }
    bytes_[offset] = static_cast<std::uint8_t>(v);
    bytes_[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace engine
