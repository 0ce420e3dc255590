/*
 * Takes values in turn from a byte sequence, low byte first. Every read passes through Has; the
 * first that does not fit clears ok_, after which reads give zeros or empty results and pos_ stays
 * put, so a caller can read a whole message and check once.
 */
#include "engine/net/wire/WireReader.h"

#include <cstring>

namespace engine {

bool WireReader::Has(std::size_t n) {
    if (!ok_) return false;
    // Compared with what is left, because pos_ + n could wrap for a huge n.
    if (bytes_.size() - pos_ < n) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t WireReader::U8() { return Has(1) ? bytes_[pos_++] : 0; }

bool WireReader::Bool() {
    const std::uint8_t b = U8();
    if (b > 1) ok_ = false;
    return ok_ && b == 1;
}

std::uint16_t WireReader::U16() {
    if (!Has(2)) return 0;
    const std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t WireReader::U32() {
    if (!Has(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}

std::uint32_t WireReader::Var() {
    std::uint64_t v = 0;
    // Seven bits a byte, lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300. Five bytes carry 35
    // bits, hence the 64-bit v and the range check.
    for (int shift = 0; shift < 35; shift += 7) {
        if (!Has(1)) return 0;
        const std::uint8_t b = bytes_[pos_++];
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) {
            if (v > 0xFFFFFFFFu) break;
            return static_cast<std::uint32_t>(v);
        }
    }
    ok_ = false;
    return 0;
}

float WireReader::F32() {
    const std::uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string WireReader::String(std::size_t maxBytes) {
    const std::uint16_t n = U16();
    if (n > maxBytes) ok_ = false;
    if (!Has(n)) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}

void WireReader::Words(std::size_t count, std::vector<std::uint32_t>& out) {
    // Checked before resize, so a false count cannot cause a large allocation.
    if (count > Remaining() / 4) {
        ok_ = false;
        out.clear();
        return;
    }
    out.resize(count);
    Words(std::span<std::uint32_t>(out));
}

void WireReader::Words(std::span<std::uint32_t> out) {
    if (!Has(out.size() * 4)) {
        for (auto& w : out) w = 0;
        return;
    }
    for (auto& w : out) w = U32();
}

void WireReader::Skip(std::size_t n) {
    if (Has(n)) pos_ += n;
}

}  // namespace engine
