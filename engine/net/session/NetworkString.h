#pragma once
// A string of at most N characters (Unicode code points) for networked properties and calls:
// longer text is cut at N characters, never inside one. In the state it takes N + 1 words: the
// length, then one code point a word. Bytes that are not UTF-8 read as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// The first `max` code points of `text`.
std::string ClipUtf8(std::string_view text, std::size_t max);
}  // namespace detail

template <std::size_t N>
class NetworkString {
public:
    static constexpr std::size_t kCapacity = N;

    NetworkString() = default;
    NetworkString(std::string_view text) : value_(detail::ClipUtf8(text, N)) {}
    NetworkString(const char* text) : NetworkString(std::string_view(text)) {}
    NetworkString(const std::string& text) : NetworkString(std::string_view(text)) {}

    const std::string& Value() const { return value_; }
    operator const std::string&() const { return value_; }
    friend bool operator==(const NetworkString& a, const NetworkString& b) { return a.value_ == b.value_; }

private:
    std::string value_;
};

}  // namespace engine
