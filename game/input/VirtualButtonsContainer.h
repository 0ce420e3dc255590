#pragma once
// The HUD's panel of on-screen controls: binds the joystick, the look zone and the jump and pause
// buttons to the character's input. The listeners are never removed; they lapse with `receiver`,
// the object they write to (the character's input holder), so a character that goes first is
// never reached.
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/input/Joystick.h"
#include "game/input/MobileRotationTouchZone.h"
#include "game/input/UIVirtualButton.h"

class VirtualButtonsContainer : public engine::Component {
public:
    engine::Ref<UIVirtualButton> jumpButton;
    engine::Ref<UIVirtualButton> pauseButton;
    engine::Ref<::Joystick> joystick;
    engine::Ref<MobileRotationTouchZone> touchZone;

    // The offline HUD: move and look from the joystick and the zone, jump and pause from the
    // buttons' pressed states.
    void Construct(const engine::Object& receiver, std::function<void(glm::vec2)> move,
                   std::function<void(glm::vec2)> look, std::function<void(bool)> jump,
                   std::function<void(bool)> pause);
    // The online HUD: the same without pause; the pause button is hidden.
    void Construct(const engine::Object& receiver, std::function<void(glm::vec2)> move,
                   std::function<void(glm::vec2)> look, std::function<void(bool)> jump);

    void ResetJoystick();

private:
    void Bind(const engine::Object& receiver, std::function<void(glm::vec2)> move,
              std::function<void(glm::vec2)> look, std::function<void(bool)> jump);
};
