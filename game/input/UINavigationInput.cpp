/*
 * Turns the UI map's Navigate and Submit actions into calls on the event system of the same
 * entity. Activation creates the action set and subscribes to Submit, which then arrives by
 * callback, while Navigate is polled each frame and reduced to a cardinal step. Both paths ask
 * Acting() at the moment they act, and look the event system up again instead of keeping a pointer
 * to it.
 */
#include "game/input/UINavigationInput.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/EventSystem.h"

namespace {
// The cardinal step a direction pushes past half way, or zero.
glm::vec2 StepOf(glm::vec2 v) {
    // Compares squared lengths, so 0.25 stands for a push of 0.5: (0.6, 0) gives 0.36 and steps,
    // (0.3, 0.3) gives 0.18 and does not.
    if (!(glm::dot(v, v) >= 0.25f)) return glm::vec2(0.0f);  // NaN fails the test too
    return engine::EventSystem::CardinalStep(v);
}
}  // namespace

void UINavigationInput::OnActivate() {
    if (!GetEntity().GetComponent<engine::EventSystem>())
        engine::Log::Warning(
            engine::Str("UINavigationInput '", Name(), "': no event system beside it; it moves nothing"));
    actions_ = std::make_unique<PlayerInputActions>();
    actions_->SetDevices(engine::InputDevices::Of(GetWorld()));
    submitted_ = actions_->UI.Submit()->OnPerformed().Subscribe([this](const engine::InputActionContext&) {
        if (!Acting()) return;
        if (auto* events = GetEntity().GetComponent<engine::EventSystem>()) events->Submit();
    });
    actions_->UI.Enable();
    held_ = glm::vec2(0.0f);
}

void UINavigationInput::OnDeactivate() {
    // The subscription is dropped before the action set it listens to is destroyed.
    submitted_.Reset();
    actions_.reset();
}

bool UINavigationInput::Acting() const {
    const auto* events = GetEntity().GetComponent<engine::EventSystem>();
    return events && events->IsActiveAndEnabled() && !events->WantsTextInput() &&
           !engine::Application::Services().IsCursorLocked();
}

void UINavigationInput::OnFrame() {
    if (!actions_) return;
    const glm::vec2 step = StepOf(actions_->UI.Navigate()->ReadValue<glm::vec2>());
    const double now = GetWorld().GetTime().unscaledTime;
    if (step != held_) {
        held_ = step;
        // A step begun at 10.0 repeats at 10.5, then 10.65, then 10.8.
        nextStep_ = now + kRepeatDelay;
        // Sampled when the step changes and kept for the whole hold, so a direction pressed while
        // navigation was blocked stays silent until it changes.
        heldActs_ = Acting();
        if (step == glm::vec2(0.0f)) return;
    } else if (step == glm::vec2(0.0f) || now < nextStep_) {
        return;
    } else {
        nextStep_ += kRepeatInterval;
        // With a repeat due at 10.5 and a frame at 11.0, 10.65 is already past, so the next is set
        // to 11.15 and one step is sent.
        if (nextStep_ < now) nextStep_ = now + kRepeatInterval;  // after a long frame, no burst
    }
    if (!heldActs_ || !Acting()) return;
    if (auto* events = GetEntity().GetComponent<engine::EventSystem>()) events->Navigate(step);
}
