/*
 * Turns single JSON values into ints, floats, bools and strings for the templated Read, which also
 * sends enumerations through the int overload. Each overload writes its target only once the value
 * fits; otherwise it ends in Mismatch, whose false travels back to Field.
 */
#include "engine/storage/JsonReader.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
template <class T>
bool Take(std::optional<T> read, T& value) {
    if (!read) return false;
    value = *read;
    return true;
}
}  // namespace

bool JsonReader::ReadValue(const Json& json, int& value, const std::string& path) {
    return Take(JsonInt(json), value) || Mismatch(path, "a 32-bit int", json);
}

// Two checks, so that the warning tells a wrong kind from a number that is too large, such as
// 1e39.
bool JsonReader::ReadValue(const Json& json, float& value, const std::string& path) {
    if (!json.is_number()) return Mismatch(path, "a number", json);
    return Take(JsonFloat(json), value) || Mismatch(path, "a number within float range", json);
}

bool JsonReader::ReadValue(const Json& json, bool& value, const std::string& path) {
    if (!json.is_boolean()) return Mismatch(path, "true or false", json);
    value = json.get<bool>();
    return true;
}

bool JsonReader::ReadValue(const Json& json, std::string& value, const std::string& path) {
    if (!json.is_string()) return Mismatch(path, "a string", json);
    value = json.get<std::string>();
    return true;
}

bool JsonReader::Mismatch(const std::string& path, std::string_view expected, const Json& found) {
    // Only numbers and booleans are quoted; a string, list or object is named by its type alone.
    const std::string what =
        found.is_number() || found.is_boolean() ? DumpJson(found) : std::string(found.type_name());
    Log::Warning(
        Str("JSON field '", path, "': expected ", expected, ", found ", what, "; it keeps its value"));
    return false;
}

}  // namespace engine
