#include "game/input/CharacterInputs.h"

void CharacterInputs::OnInputMessage(std::string_view message, const engine::InputValue& value) {
    if (message == "OnMove") {
        OnMove(value);
    } else if (message == "OnLook") {
        OnLook(value);
    } else if (message == "OnJump") {
        OnJump(value);
    } else if (message == "OnPause") {
        OnPause(value);
    }
}
