#pragma once
// The online avatar's holder of the current move, look and jump values, read by its controller.
// Written by the match's on-screen controls (the setters) and, on a desktop, by the player-input
// component on the same object (the "Player" map's Move, Look and Jump, as offline). That component
// sends a button's press only, so a jump held on a keyboard or gamepad is let go here when the Jump
// action is no longer pressed; a jump held on the on-screen button is left to that button.
#include <glm/vec2.hpp>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/IPlayerInputReceiver.h"
#include "engine/input/InputValue.h"

class PlayerInputActions;
namespace engine {
class PlayerInput;
}

namespace Network {

class OnlinePlayerInput : public engine::Component, public engine::IPlayerInputReceiver {
public:
    glm::vec2 MoveInput{0.0f};  // x sideways, y forwards
    glm::vec2 LookInput{0.0f};  // look delta: x turns the yaw, y the pitch
    bool pause = false;         // written by Pause_Input; nothing reads it
    bool JumpInput = false;     // the jump button is held

    OnlinePlayerInput();
    ~OnlinePlayerInput() override;

    void Move_Input(glm::vec2 move) { MoveInput = move; }
    void Look_Input(glm::vec2 look) { LookInput = look; }
    void Jump_Input(bool jump) { JumpInput = jump; }
    void OnMove(float x, float y) { MoveInput = {x, y}; }
    void OnLook(float x, float y) { LookInput = {x, y}; }
    void Pause_Input(bool value) { pause = value; }
    // The Pause action of this holder's own input wrapper reads 1.
    bool PauseInput() const;

    engine::InputMessageHandler InputHandler(std::string_view message) override;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<PlayerInputActions> _inputs;
    engine::Ref<engine::PlayerInput> playerInput_;
    bool jumpFromDevice_ = false;  // JumpInput was set by the player-input component
};

}  // namespace Network
