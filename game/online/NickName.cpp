#include "game/online/NickName.h"

namespace NickName {
namespace {

// Length of the well-formed sequence at text[i], or 0 (a stray, truncated, overlong or surrogate
// sequence, or one above U+10FFFF); `cp` gets its code point.
std::size_t SequenceAt(std::string_view text, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = i + 1; k < i + length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// The C0 and C1 control characters and DEL: they break a label's line or are invisible.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::string Clean(std::string_view name) {
    std::string out;
    int characters = 0;
    for (std::size_t i = 0; i < name.size() && characters < kMaxLength;) {
        char32_t cp = 0;
        const std::size_t length = SequenceAt(name, i, cp);
        if (length == 0) {
            ++i;  // a malformed byte is dropped alone; what follows it may still be good
            continue;
        }
        if (!IsControl(cp)) {
            out.append(name.substr(i, length));
            ++characters;
        }
        i += length;
    }
    return out;
}

}  // namespace NickName
