#pragma once
// A forwarder from on-screen controls to the character's input holder; scenes decide whether one
// is placed. Before Construct, or once the holder is gone, the calls do nothing.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/input/CharacterInputs.h"

class UICanvasControllerInput : public engine::Component {
public:
    void Construct(CharacterInputs& inputs) { _inputs = &inputs; }

    void VirtualMoveInput(glm::vec2 virtualMoveDirection);
    void VirtualJumpInput(bool virtualJumpState);
    void VirtualPauseInput(bool virtualPauseState);

private:
    engine::Ref<CharacterInputs> _inputs;
};
