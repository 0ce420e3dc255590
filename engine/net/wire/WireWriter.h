#pragma once
// Writes one wire message: little-endian fixed-width numbers, variable-length numbers (LEB128: seven
// bits a byte, low first, one byte below 128), strings as a 16-bit byte length and their UTF-8
// bytes, and raw 32-bit words. A string longer than 65,535 bytes cannot be written: the
// writer records the failure (Ok() turns false) and the caller must not send the message.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Appends `v` as LEB128 (one to five bytes).
void AppendVar(std::vector<std::uint8_t>& out, std::uint64_t v);

class WireWriter {
public:
    WireWriter() = default;
    explicit WireWriter(std::size_t reserve) { bytes_.reserve(reserve); }

    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Var(std::uint32_t v) { AppendVar(bytes_, v); }
    void F32(float v);
    void String(std::string_view s);
    void Words(std::span<const std::uint32_t> words);
    void Bytes(std::span<const std::uint8_t> bytes);
    // Overwrites a 16-bit value written earlier at `offset` (a count known only at the end).
    void PatchU16(std::size_t offset, std::uint16_t v);

    bool Ok() const { return ok_; }
    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }
    void Clear() {
        bytes_.clear();
        ok_ = true;
    }

private:
    std::vector<std::uint8_t> bytes_;
    bool ok_ = true;
};

}  // namespace engine
