/*
 * Reads the variant by testing which kind it holds. The As methods never convert: AsInt on a
 * property holding true gives nothing, not 1.
 */
#include "engine/net/wire/SessionProperty.h"

namespace engine {

std::optional<std::int32_t> SessionProperty::AsInt() const {
    if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
    return std::nullopt;
}
std::optional<bool> SessionProperty::AsBool() const {
    if (auto* v = std::get_if<bool>(&value_)) return *v;
    return std::nullopt;
}
std::optional<std::string> SessionProperty::AsString() const {
    if (auto* v = std::get_if<std::string>(&value_)) return *v;
    return std::nullopt;
}
std::string SessionProperty::ToString() const {
    if (auto* v = std::get_if<std::int32_t>(&value_)) return std::to_string(*v);
    if (auto* v = std::get_if<bool>(&value_)) return *v ? "true" : "false";
    // Int and bool are ruled out above, which leaves the string.
    return std::get<std::string>(value_);
}

}  // namespace engine
