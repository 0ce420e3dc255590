#pragma once
// The kinds of booster. Stored and compared as integers.
#include <cstdint>
#include <string_view>

enum class BoostType : std::int32_t { Speed = 0, Jump = 1, Invisible = 2 };

inline constexpr int kBoostTypeCount = 3;

// The kind's name ("Speed"), or "" for a value outside the enumeration.
std::string_view BoostTypeName(BoostType type);
