#pragma once
// Implemented by components that take input messages from a PlayerInput on their entity.
#include <string_view>

#include "engine/input/InputValue.h"

namespace engine {

class IPlayerInputReceiver {
public:
    virtual ~IPlayerInputReceiver() = default;
    // `message` is "On" followed by the action's name: "OnMove" for the action "Move". `value` is the
    // action's value: value.Get<glm::vec2>() for a vector, value.IsPressed() for a button.
    virtual void OnInputMessage(std::string_view message, const InputValue& value) = 0;
};

}  // namespace engine
