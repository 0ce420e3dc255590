#pragma once
// Reads one wire message. Every read is bounds-checked: a read past the end (or a string longer
// than the caller allows, or a count of words the message cannot hold) fails the reader, which
// from then on yields zeros and empty values. Callers read everything, then check Ok() (and
// AtEnd() where trailing bytes are not allowed) before acting on what they read.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8();
    bool Bool();  // a byte other than 0 or 1 fails the reader
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A LEB128 number (WireWriter::Var); more than five bytes, or a value past 32 bits, fails.
    std::uint32_t Var();
    float F32();
    std::string String(std::size_t maxBytes = 0xFFFF);
    // Reads `count` words into `out` (resized); fails without allocating when they are not there.
    void Words(std::size_t count, std::vector<std::uint32_t>& out);
    void Words(std::span<std::uint32_t> out);
    // The unread rest, without copying.
    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(pos_); }
    void Skip(std::size_t n);

    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && pos_ == bytes_.size(); }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
    void Fail() { ok_ = false; }

private:
    bool Has(std::size_t n);
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace engine
