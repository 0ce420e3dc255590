#include "game/persistence/DataExtentions.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace DataExtentions {

std::string ToCash(int currency) {
    if (currency == 0) return "0";
    // Work in 64 bits: the smallest int has no positive counterpart in 32.
    const std::int64_t value = currency;
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return value < 0 ? "-" + out : out;
}

namespace {
std::string TwoDigits(std::int64_t v) {
    char buf[32];
    // "{0:00}" pads the magnitude to two digits and keeps the sign in front: -1 -> "-01".
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", static_cast<long long>(v < 0 ? -v : v));
    return buf;
}
}  // namespace

std::string ToTime(float time) {
    // A broken timer (NaN, infinite, beyond any clock) shows as zero rather than reaching an
    // undefined float-to-integer conversion.
    const double t = std::isfinite(time) && std::fabs(time) < 1e15f ? time : 0.0;
    const auto minutes = static_cast<std::int64_t>(std::floor(t / 60.0));
    const auto seconds = static_cast<std::int64_t>(std::floor(std::fmod(t, 60.0)));  // keeps the sign of t
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

glm::vec3 ToEngineVector(const Vector3Data& d) { return {d.X, d.Y, d.Z}; }
Vector3Data ToVectorData(const glm::vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace DataExtentions
