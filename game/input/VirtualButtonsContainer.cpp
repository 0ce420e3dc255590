/*
 * Connects the on-screen controls to the callbacks of one receiver. Both Construct overloads share
 * Bind for moving, looking and jumping, and differ in what they do with the pause button. Controls
 * are optional: an unset one is skipped, and the rest still work.
 */
#include "game/input/VirtualButtonsContainer.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace {
// Logs a warning instead of throwing, so a panel lacking one control stays usable.
void Missing(const VirtualButtonsContainer& container, const char* what) {
    engine::Log::Warning(engine::Str("VirtualButtonsContainer '", container.Name(), "': no ", what, " set"));
}
}  // namespace

void VirtualButtonsContainer::Construct(const engine::Object& receiver, std::function<void(glm::vec2)> move,
                                        std::function<void(glm::vec2)> look, std::function<void(bool)> jump,
                                        std::function<void(bool)> pause) {
    // Bind takes its callbacks by value, so they are moved on; `pause` stays here for the button
    // below.
    Bind(receiver, std::move(move), std::move(look), std::move(jump));
    if (pauseButton)
        pauseButton->buttonStateOutputEvent.AddListener(receiver, std::move(pause));
    else
        Missing(*this, "pause button");
}

void VirtualButtonsContainer::Construct(const engine::Object& receiver, std::function<void(glm::vec2)> move,
                                        std::function<void(glm::vec2)> look, std::function<void(bool)> jump) {
    Bind(receiver, std::move(move), std::move(look), std::move(jump));
    // An unset pause button gives no warning here, since this variant has no use for one.
    if (pauseButton) pauseButton->GetEntity().SetActive(false);
}

void VirtualButtonsContainer::Bind(const engine::Object& receiver, std::function<void(glm::vec2)> move,
                                   std::function<void(glm::vec2)> look, std::function<void(bool)> jump) {
    // The listener is tied to `receiver`, not to this panel, so its life follows the object the
    // callback writes to.
    if (jumpButton)
        jumpButton->buttonStateOutputEvent.AddListener(receiver, std::move(jump));
    else
        Missing(*this, "jump button");
    if (joystick)
        joystick->Construct(receiver, std::move(move));
    else
        Missing(*this, "joystick");
    if (touchZone)
        touchZone->Construct(receiver, std::move(look));
    else
        Missing(*this, "touch zone");
}

void VirtualButtonsContainer::ResetJoystick() {
    // Does nothing when no joystick is set, which Bind has already warned about.
    if (joystick) joystick->ResetJoystick();
}
