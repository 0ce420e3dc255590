/*
 * Turns UTF-8 bytes into code points and back. Decoding, validation and filtering all step through
 * the text with Next, which moves on by at least one byte even on malformed input, so their loops
 * end.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// Decodes the code point at text[i] and advances i past it; a malformed one gives kReplacement.
char32_t Next(std::string_view text, std::size_t& i, bool& valid) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    valid = true;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes. C0 80 decodes to 0, which is below 0x80, so
    // it is refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        valid = false;
        return Utf8::kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. In E2 82 41
    // the loop stops at 41, which is then read as a character of its own.
    std::size_t k = i + 1;
    for (; k < i + length; ++k) {
        if (k >= text.size() || (byte(k) & 0xC0) != 0x80) break;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    const bool complete = k == i + static_cast<std::size_t>(length);
    i = k;  // a broken sequence is replaced as a whole, up to the byte that broke it
    if (!complete || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        valid = false;
        return Utf8::kReplacement;
    }
    return cp;
}

bool IsPrintable(char32_t c) {
    // A U+FFFD that was really in the text is dropped too, since it looks the same as a malformed
    // sequence here.
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != Utf8::kReplacement;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    bool valid = true;
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i, valid));
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    bool valid = true;
    for (std::size_t i = 0; i < text.size() && valid;) Next(text, i, valid);
    return valid;
}

std::string Utf8::Printable(std::string_view text, int limit) {
    std::string out;
    int count = 0;
    for (char32_t c : Decode(text)) {
        if (!IsPrintable(c)) continue;
        // Only kept characters count towards the limit, so dropped ones use up none of it.
        if (limit > 0 && count == limit) break;
        Append(out, c);
        ++count;
    }
    return out;
}

}  // namespace engine
