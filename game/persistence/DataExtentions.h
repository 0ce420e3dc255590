#pragma once
// Small helpers several parts share: the money text, the clock text and JSON conversion.
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/persistence/Vector3Data.h"

namespace DataExtentions {

// "0" for 0, else digits grouped by threes with commas: 1500 -> "1,500", -2500 -> "-2,500".
std::string ToCash(int currency);
// Minutes and seconds, each at least two digits, minutes not capped: 59.9 -> "00:59",
// 6000 -> "100:00", -0.5 -> "-01:-01" (negative times are not clamped).
std::string ToTime(float time);

glm::vec3 ToEngineVector(const Vector3Data& data);
Vector3Data ToVectorData(const glm::vec3& vector);

}  // namespace DataExtentions
