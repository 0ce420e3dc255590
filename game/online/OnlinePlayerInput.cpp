/*
 * Feeds the avatar's move, look and jump values from device messages and reads the pause action
 * from an input wrapper of its own. InputHandler returns a callback for each message it knows, and
 * OnFrame ends a device jump once its action is released. The two share jumpFromDevice_, so a jump
 * set only through Jump_Input is not cleared here.
 */
#include "game/online/OnlinePlayerInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputDevices.h"
#include "engine/input/PlayerInput.h"
#include "game/input/PlayerInputActions.h"

namespace Network {

// Defined here, where PlayerInputActions is a complete type: the unique_ptr member needs that to
// delete it, and the header only declares the class.
OnlinePlayerInput::OnlinePlayerInput() = default;
OnlinePlayerInput::~OnlinePlayerInput() = default;

void OnlinePlayerInput::OnCreate() {
    _inputs = std::make_unique<PlayerInputActions>();
    _inputs->SetDevices(engine::InputDevices::Of(GetWorld()));
    _inputs->Enable();
    playerInput_ = GetEntity().GetComponent<engine::PlayerInput>();
}

void OnlinePlayerInput::OnDestroyed() {
    if (_inputs) _inputs->Disable();
}

bool OnlinePlayerInput::PauseInput() const {
    const engine::InputAction* action = _inputs ? _inputs->Player.Pause() : nullptr;
    if (!action) return false;
    const float value = action->ReadValue<float>();
    // For values up to 1 the tolerance is 1e-6, so 0.9999995 counts as pressed and 0.9 does not.
    const float tolerance =
        std::max(1e-6f * std::max(1.0f, std::abs(value)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(value - 1.0f) < tolerance;
}

engine::InputMessageHandler OnlinePlayerInput::InputHandler(std::string_view message) {
    if (message == "OnMove") return [this](const engine::InputValue& v) { Move_Input(v.Get<glm::vec2>()); };
    if (message == "OnLook") return [this](const engine::InputValue& v) { Look_Input(v.Get<glm::vec2>()); };
    if (message == "OnJump")
        return [this](const engine::InputValue& v) {
            if (!v.IsPressed()) return;
            JumpInput = true;
            jumpFromDevice_ = true;
        };
    return {};
}

void OnlinePlayerInput::OnFrame() {
    if (!jumpFromDevice_) return;
    const engine::PlayerInput* input = playerInput_.Get();
    const engine::InputActionMap* map = input ? input->CurrentActionMap() : nullptr;
    const engine::InputAction* jump = map ? map->FindAction("Jump") : nullptr;
    // A missing or disabled component, or a map without the Jump action, also ends the jump, since
    // no release could be seen any more.
    if (!input || !input->IsActiveAndEnabled() || !jump || !jump->IsPressed()) {
        JumpInput = false;
        jumpFromDevice_ = false;
    }
}

}  // namespace Network
