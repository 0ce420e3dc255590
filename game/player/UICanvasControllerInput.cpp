/*
 * Each call fetches the holder through the Ref again and passes the value on unchanged; no input
 * state is kept here between calls.
 */
#include "game/player/UICanvasControllerInput.h"

void UICanvasControllerInput::VirtualMoveInput(glm::vec2 virtualMoveDirection) {
    if (CharacterInputs* inputs = _inputs.Get()) inputs->MoveInput(virtualMoveDirection);
}

void UICanvasControllerInput::VirtualJumpInput(bool virtualJumpState) {
    if (CharacterInputs* inputs = _inputs.Get()) inputs->JumpInput(virtualJumpState);
}

void UICanvasControllerInput::VirtualPauseInput(bool virtualPauseState) {
    if (CharacterInputs* inputs = _inputs.Get()) inputs->PauseInput(virtualPauseState);
}
