#include "game/input/Joystick.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// `offset` in radii along each axis; an axis without extent reads 0.
float Radii(float offset, float radius) { return radius > 0.0f ? offset / radius : 0.0f; }
}  // namespace

void Joystick::Construct(const engine::Object& receiver, std::function<void(glm::vec2)> listener) {
    joystickOutputEvent.AddListener(receiver, std::move(listener));
}

void Joystick::ResetJoystick() { OnPointerUp(engine::PointerEventData{}); }

void Joystick::SetHandleRange(float value) { handleRange = std::abs(value); }
void Joystick::SetDeadZone(float value) { deadZone = std::abs(value); }

void Joystick::OnFirstFrame() {
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    baseRect = GetEntity().GetComponent<engine::RectTransform>();
    canvas = GetEntity().GetComponentInParent<engine::Canvas>();
    if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas");
    if (background) background->SetPivot(kCentre);
    if (handle) {
        handle->SetAnchors(kCentre, kCentre);
        handle->SetPivot(kCentre);
        handle->SetAnchoredPosition(glm::vec2(0.0f));
    }
}

void Joystick::OnPointerDown(const engine::PointerEventData& eventData) { OnDrag(eventData); }

void Joystick::OnDrag(const engine::PointerEventData& eventData) {
    if (!canvas || !background) return;
    // The background's pivot is its centre (set at the first frame), and local points are in canvas
    // units, so the canvas's scale and render mode are already accounted for.
    const std::optional<glm::vec2> local = background->ScreenPointToLocalPoint(eventData.position);
    if (!local) return;
    const glm::vec2 radius = background->CanvasRect().Size() * 0.5f;
    input = glm::vec2(Radii(local->x, radius.x), Radii(local->y, radius.y));
    if (!Finite(input)) input = glm::vec2(0.0f);
    if (axisOptions == ::AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == ::AxisOptions::Vertical) input.x = 0.0f;
    const float magnitude = glm::length(input);
    HandleInput(magnitude, magnitude > 1e-5f ? input / magnitude : glm::vec2(0.0f), radius);
    if (handle) handle->SetAnchoredPosition(input * radius * handleRange);
    joystickOutputEvent.Invoke(input);
}

void Joystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 /*radius*/) {
    if (magnitude > deadZone) {
        if (magnitude > 1.0f) input = normalised;
    } else {
        input = glm::vec2(0.0f);
    }
}

void Joystick::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    // Without a canvas nothing was ever reported, so there is nothing to let go of.
    if (!canvas && input == glm::vec2(0.0f)) return;
    input = glm::vec2(0.0f);
    if (handle) handle->SetAnchoredPosition(glm::vec2(0.0f));
    joystickOutputEvent.Invoke(input);
}

void Joystick::OnDeactivate() {
    // The event system sends nothing to an inactive target, so a held stick lets go here.
    if (input != glm::vec2(0.0f)) ResetJoystick();
}

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, ::AxisOptions::Horizontal) : input.x; }
float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, ::AxisOptions::Vertical) : input.y; }

float Joystick::SnapFloat(float value, ::AxisOptions snapAxis) const {
    if (value == 0.0f) return value;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != ::AxisOptions::Both) return sign;
    // value is a non-zero component, so input has a direction.
    const float cosine = glm::clamp(glm::dot(glm::normalize(input), glm::vec2(0.0f, 1.0f)), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    if (snapAxis == ::AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}
