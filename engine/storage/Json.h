#pragma once
// JSON text for game records and stored files, over nlohmann's ordered JSON (members keep the order
// in which they were added, which is the order they are written in).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses one JSON value. Never throws: an empty text, text that is not JSON (including trailing
// garbage) or is not valid UTF-8 gives nullopt, with the reason in *error when given.
// A number with a fraction or exponent that names a different 32-bit float than its nearest double
// does (the double sits exactly between two floats) is nudged one double step towards the float the
// text names, so that floats written by DumpJson always read back exactly.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact text: no whitespace, members in their stored order. A floating number that is exactly a
// 32-bit float is written as the shortest text that reads back as that float (0.4f gives 0.4, not
// 0.4000000059604645); any other double as its own shortest round-trip text. A floating number always
// shows a '.' or an exponent (1.0, 0.0, 1e-07, 3.4028235e+38), so it reads back as floating.
// NaN and infinity are written as null. Invalid UTF-8 in a string or key is written as U+FFFD, with
// a warning in the log.
std::string DumpJson(const Json& value);

// A number as a 32-bit int when it is integral and within range (3.0 counts, 3.5 does not).
std::optional<int> JsonInt(const Json& value);
// A number as a float when it is within float range (rounded to the nearest float).
std::optional<float> JsonFloat(const Json& value);

namespace detail {
template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;
template <class>
inline constexpr bool kUnsupported = false;
}  // namespace detail

}  // namespace engine
