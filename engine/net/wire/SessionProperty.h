#pragma once
// One named property of a session: an int, a bool or a string. Two properties are equal when
// they hold the same kind and the same value (matchmaking compares them this way).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class SessionProperty {
public:
    SessionProperty() = default;
    SessionProperty(std::int32_t v) : value_(v) {}
    SessionProperty(bool v) : value_(v) {}
    SessionProperty(std::string v) : value_(std::move(v)) {}
    SessionProperty(const char* v) : value_(std::string(v)) {}

    bool IsInt() const { return std::holds_alternative<std::int32_t>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    // The value when it is of that kind, else nothing.
    std::optional<std::int32_t> AsInt() const;
    std::optional<bool> AsBool() const;
    std::optional<std::string> AsString() const;
    // "90", "true", "text".
    std::string ToString() const;

    friend bool operator==(const SessionProperty& a, const SessionProperty& b) {
        return a.value_ == b.value_;
    }

private:
    std::variant<std::int32_t, bool, std::string> value_ = std::int32_t{0};
};

using SessionProperties = std::map<std::string, SessionProperty, std::less<>>;

}  // namespace engine
