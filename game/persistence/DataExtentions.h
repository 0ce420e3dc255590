#pragma once
// Small helpers several parts share: the money text, the clock text and JSON conversion.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/JsonRecord.h"
#include "game/persistence/Vector3Data.h"

namespace DataExtentions {

// "0" for 0, else digits grouped by threes with commas: 1500 -> "1,500", -2500 -> "-2,500".
std::string ToCash(int currency);
// Minutes and seconds, each at least two digits, minutes not capped: 59.9 -> "00:59",
// 6000 -> "100:00", -0.5 -> "-01:-01" (negative times are not clamped).
std::string ToTime(float time);

// The record the text describes, or nothing for an empty text or one that is not a JSON object
// (read tolerantly: see engine/storage/JsonReader.h).
template <class T>
std::shared_ptr<T> ToDeserialized(std::string_view json) {
    if (json.empty()) return nullptr;
    auto record = std::make_shared<T>();
    if (!engine::FromJsonText(json, *record)) return nullptr;
    return record;
}

template <class T>
std::string ToJson(const T& record) {
    return engine::ToJsonText(record);
}

glm::vec3 ToEngineVector(const Vector3Data& data);
Vector3Data ToVectorData(const glm::vec3& vector);

}  // namespace DataExtentions
