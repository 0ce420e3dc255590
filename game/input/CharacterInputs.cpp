/*
 * Turns a message name into a closure that forwards the value to this holder; an unlisted name
 * gets an empty handler, and the closures capture a plain `this`.
 */
#include "game/input/CharacterInputs.h"

engine::InputMessageHandler CharacterInputs::InputHandler(std::string_view message) {
    if (message == "OnMove") return [this](const engine::InputValue& value) { OnMove(value); };
    if (message == "OnLook") return [this](const engine::InputValue& value) { OnLook(value); };
    if (message == "OnJump") return [this](const engine::InputValue& value) { OnJump(value); };
    if (message == "OnPause") return [this](const engine::InputValue& value) { OnPause(value); };
    return {};
}
