#pragma once
// Reads a record tolerantly from a JSON object: r.Field("count", count) for each field.
// A record type T is read by a free function found next to it (by ADL):
//     void ReadJson(const engine::JsonReader& r, T& value);   (a non-const JsonReader& works too)
// Field kinds as for JsonWriter. A field that is missing keeps its value (the record's default); keys
// the record does not read are ignored; a field whose JSON does not fit keeps its value and a warning
// names it. Fits: an int takes an integral number within 32 bits (3.0 is accepted, 3.5 is not); a
// float takes any number within float range; a bool only true or false; a string only a string; an
// enumeration an int within its underlying type (whether the value names an enumerator is the
// record's to check); a list an array whose every element fits, else the whole list keeps its value;
// a record an object, read member by member into the existing value. Nothing here throws.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/storage/Json.h"

namespace engine {

class JsonReader;

template <class T>
concept JsonReadable = requires(JsonReader& r, T& value) {
    ReadJson(r, value);
};

class JsonReader {
public:
    // Refers to `object`, which must outlive the reader (a temporary cannot be given). `path` names the
    // object in warnings ("options", "list[2]"); empty for the root.
    explicit JsonReader(const Json& object, std::string path = {})
        : object_(object), path_(std::move(path)) {}
    JsonReader(Json&&, std::string = {}) = delete;

    // Returns whether the value was taken from the JSON.
    template <class T>
    bool Field(std::string_view key, T& value) const {
        const auto member = object_.is_object() ? object_.find(std::string(key)) : object_.end();
        if (member == object_.end()) return false;
        return Read(*member, value, path_.empty() ? std::string(key) : path_ + '.' + std::string(key));
    }

private:
    template <class T>
    static bool Read(const Json& json, T& value, const std::string& path) {
        if constexpr (std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, bool> ||
                      std::same_as<T, std::string>) {
            return ReadValue(json, value, path);
        } else if constexpr (std::is_enum_v<T>) {
            int number = 0;
            if (!ReadValue(json, number, path)) return false;
            if (!std::in_range<std::underlying_type_t<T>>(number))
                return Mismatch(path, "an enumeration value", json);
            value = static_cast<T>(number);
            return true;
        } else if constexpr (detail::kIsVector<T>) {
            if (!json.is_array()) return Mismatch(path, "a list", json);
            T list;
            list.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                typename T::value_type element{};
                if (!Read(json[i], element, path + '[' + std::to_string(i) + ']')) return false;
                list.push_back(std::move(element));
            }
            value = std::move(list);
            return true;
        } else if constexpr (JsonReadable<T>) {
            if (!json.is_object()) return Mismatch(path, "an object", json);
            JsonReader nested(json, path);
            ReadJson(nested, value);
            return true;
        } else {
            static_assert(detail::kUnsupported<T>,
                          "JSON field kinds: int, float, bool, std::string, enum, std::vector, or a record "
                          "with ReadJson(const engine::JsonReader&, T&)");
        }
    }

    static bool ReadValue(const Json& json, int& value, const std::string& path);
    static bool ReadValue(const Json& json, float& value, const std::string& path);
    static bool ReadValue(const Json& json, bool& value, const std::string& path);
    static bool ReadValue(const Json& json, std::string& value, const std::string& path);
    // Logs that the field keeps its value; returns false.
    static bool Mismatch(const std::string& path, std::string_view expected, const Json& found);

    const Json& object_;
    std::string path_;
};

}  // namespace engine
