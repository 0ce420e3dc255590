#pragma once
// UTF-8 text to code points, for drawing and for checking a font's coverage.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Each malformed sequence (a stray continuation byte, a truncated or overlong sequence, a
    // surrogate, a value above U+10FFFF) becomes one U+FFFD and decoding goes on after it.
    static std::u32string Decode(std::string_view text);
    static bool IsValid(std::string_view text);
    // The printable characters of `text` as UTF-8, at most `limit` of them (0: all): control
    // characters (C0, DEL, C1) and malformed sequences are left out.
    static std::string Printable(std::string_view text, int limit = 0);
};

}  // namespace engine
