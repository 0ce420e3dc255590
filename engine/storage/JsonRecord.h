#pragma once
// A record's JSON text, through its WriteJson and ReadJson (see JsonWriter.h and JsonReader.h).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/JsonWriter.h"

namespace engine {

// Compact JSON text of the record (see DumpJson).
template <JsonWritable T>
std::string ToJsonText(const T& record) {
    JsonWriter writer;
    WriteJson(writer, record);
    return DumpJson(writer.Object());
}

// Reads the record from the text. Returns false, with a warning and the record untouched, when the
// text is empty, not JSON, not valid UTF-8 or not a JSON object; otherwise reads tolerantly (see
// JsonReader) and returns true. Never throws.
template <JsonReadable T>
bool FromJsonText(std::string_view text, T& record) {
    std::string error;
    std::optional<Json> json = ParseJson(text, &error);
    if (json && !json->is_object()) {
        error = Str("expected an object, found ", json->type_name());
        json.reset();
    }
    if (!json) {
        Log::Warning(Str("JSON record not read (", error, "); it keeps its values"));
        return false;
    }
    JsonReader reader(*json);
    ReadJson(reader, record);
    return true;
}

}  // namespace engine
