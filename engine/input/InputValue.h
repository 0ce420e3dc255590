#pragma once
// What an input control or action reads: a scalar (buttons, triggers, axes) or a 2D vector (sticks,
// d-pads, pointer positions and deltas, scroll), with the conversions readers ask for.
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <type_traits>

namespace engine {

// A button counts as pressed from this magnitude on, and as released again only below the release
// point (three quarters of it), so an analog trigger held near the press point does not chatter.
inline constexpr float kButtonPressPoint = 0.5f;
inline constexpr float kButtonReleasePoint = 0.375f;

class InputValue {
public:
    InputValue() = default;
    static InputValue Scalar(float value) { return InputValue(glm::vec2(value, 0.0f), false); }
    static InputValue Vector(glm::vec2 value) { return InputValue(value, true); }

    bool IsVector() const { return vector_; }
    // |scalar|, or the length of the vector.
    float Magnitude() const { return vector_ ? glm::length(value_) : (value_.x < 0 ? -value_.x : value_.x); }
    bool IsPressed() const { return Magnitude() >= kButtonPressPoint; }
    // The stored pair: a scalar reads as (value, 0).
    glm::vec2 Raw() const { return value_; }

    // float: the scalar, or a vector's length. bool: IsPressed(). glm::vec2: the vector, or
    // (scalar, 0).
    template <class T>
    T Get() const {
        if constexpr (std::is_same_v<T, float>) {
            return vector_ ? Magnitude() : value_.x;
        } else if constexpr (std::is_same_v<T, bool>) {
            return IsPressed();
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return value_;
        } else {
            static_assert(!std::is_same_v<T, T>, "InputValue reads as float, bool or glm::vec2");
        }
    }

    friend bool operator==(const InputValue& a, const InputValue& b) {
        return a.vector_ == b.vector_ && a.value_ == b.value_;
    }

private:
    InputValue(glm::vec2 value, bool vector) : value_(value), vector_(vector) {}
    glm::vec2 value_{0.0f};
    bool vector_ = false;
};

}  // namespace engine
