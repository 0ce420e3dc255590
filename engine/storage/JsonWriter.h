#pragma once
// Writes a record as an ordered JSON object: w.Field("count", count) for each field in
// declaration order. A record type T is written by a free function found next to it (by ADL):
//     void WriteJson(engine::JsonWriter& w, const T& value);
// Field kinds: int, float, bool, std::string, enumerations (as their integer value), std::vector of
// any of these, records, and std::vector of records.
#include <cmath>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace engine {

class JsonWriter;

template <class T>
concept JsonWritable = requires(JsonWriter& w, const T& value) {
    WriteJson(w, value);
};

class JsonWriter {
public:
    JsonWriter() = default;

    // Adds member `key`. A non-finite float is written as null (which reads back as the field's
    // default), with a warning naming the field.
    template <class T>
    void Field(std::string_view key, const T& value) {
        const std::string path = path_.empty() ? std::string(key) : Str(path_, '.', key);
        object_[std::string(key)] = ToJson(value, path);
    }

    const Json& Object() const { return object_; }

private:
    explicit JsonWriter(std::string path) : path_(std::move(path)) {}

    template <class T>
    static Json ToJson(const T& value, const std::string& path) {
        if constexpr (std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, std::string>) {
            return value;
        } else if constexpr (std::same_as<T, float>) {
            if (std::isfinite(value)) return static_cast<double>(value);
            Log::Warning(Str("JSON field '", path, "': ", value, " is not a finite number; written as null"));
            return nullptr;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (detail::kIsVector<T>) {
            Json list = Json::array();
            for (std::size_t i = 0; i < value.size(); ++i) {
                list.push_back(
                    ToJson(static_cast<const typename T::value_type&>(value[i]), Str(path, '[', i, ']')));
            }
            return list;
        } else if constexpr (JsonWritable<T>) {
            JsonWriter nested(path);
            WriteJson(nested, value);
            return std::move(nested.object_);
        } else {
            static_assert(detail::kUnsupported<T>,
                          "JSON field kinds: int, float, bool, std::string, enum, std::vector, or a record "
                          "with WriteJson(engine::JsonWriter&, const T&)");
        }
    }

    Json object_ = Json::object();
    std::string path_;
};

}  // namespace engine
