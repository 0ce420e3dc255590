#pragma once
// Implemented by components that take input messages from a PlayerInput on their entity.
#include <functional>
#include <string_view>

#include "engine/input/InputValue.h"

namespace engine {

// Takes one action's value: value.Get<glm::vec2>() for a vector, value.IsPressed() for a button.
using InputMessageHandler = std::function<void(const InputValue& value)>;

class IPlayerInputReceiver {
public:
    virtual ~IPlayerInputReceiver() = default;
    // The handler of `message`, "On" followed by an action's name ("OnMove" for the action "Move"),
    // or an empty one when the message is not for this receiver. PlayerInput asks once per action
    // and keeps the answer until the entity's components change; it calls the handler only while
    // this receiver is enabled and active.
    virtual InputMessageHandler InputHandler(std::string_view message) = 0;
};

}  // namespace engine
