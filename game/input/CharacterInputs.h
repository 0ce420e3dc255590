#pragma once
// The character's holder of the current input values: written by the player-input component on the
// same object (the messages "OnMove", "OnLook", "OnJump" and "OnPause" of the "Player" map) and by
// the on-screen controls (the setters), read by the character's controller.
//
// The player-input component sends a button's press only, so `jump` and `pause` stay set until
// their reader clears them (the controller drops a jump in the air and consumes a pause).
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/IPlayerInputReceiver.h"
#include "engine/input/InputValue.h"

class CharacterInputs : public engine::Component, public engine::IPlayerInputReceiver {
public:
    glm::vec2 move{0.0f};  // x sideways, y forwards
    glm::vec2 look{0.0f};  // this frame's look delta: x turns the yaw, y the pitch
    bool jump = false;
    bool pause = false;           // a pause request, consumed by the controller
    bool analogMovement = false;  // whether the length of `move` scales the speed (template data)

    void OnMove(const engine::InputValue& value) { MoveInput(value.Get<glm::vec2>()); }
    void OnLook(const engine::InputValue& value) { LookInput(value.Get<glm::vec2>()); }
    void OnJump(const engine::InputValue& value) { JumpInput(value.IsPressed()); }
    void OnPause(const engine::InputValue& value) { PauseInput(value.IsPressed()); }

    void MoveInput(glm::vec2 newMoveDirection) { move = newMoveDirection; }
    void LookInput(glm::vec2 newLookDirection) { look = newLookDirection; }
    void JumpInput(bool newJumpState) { jump = newJumpState; }
    void PauseInput(bool newPauseState) { pause = newPauseState; }

    // The handlers of the four messages above; the other actions' messages are not for this holder.
    engine::InputMessageHandler InputHandler(std::string_view message) override;
};
