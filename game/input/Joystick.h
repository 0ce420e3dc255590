#pragma once
// The on-screen movement stick, on its UI rectangle. A press or a drag on it moves the knob and
// reports the input: the pointer's offset from the background's centre in radii of the background,
// each component in [-1, 1] (beyond the rim, the unit vector; at or below the dead zone, zero). A
// release, ResetJoystick, or the joystick ceasing to be active while it is held centres the knob
// and reports (0, 0).
//
// It works inside a canvas: without one it logs "The Joystick is not placed inside a canvas" at
// its first frame and does nothing. A background with no size along an axis reads 0 along it, so
// no size ever turns into a NaN input.
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::DragHandler,
                 public engine::PointerUpHandler {
public:
    // ---- designer data ----
    float handleRange = 1.0f;  // how far the knob travels, in radii of the background
    float deadZone = 0.0f;     // input magnitude at or below which the output is zero
    ::AxisOptions axisOptions = ::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;  // the knob, a child of the background
    engine::BoundEvent<glm::vec2> joystickOutputEvent;

    // Adds `listener` to joystickOutputEvent; it lapses with `receiver`, the object it writes to.
    void Construct(const engine::Object& receiver, std::function<void(glm::vec2)> listener);
    // Lets go as a pointer-up would.
    void ResetJoystick();

    // The input, each component snapped to -1, 0 or 1 when its snap flag is set.
    float Horizontal() const;
    float Vertical() const;
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value);  // stores the absolute value
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value);  // stores the absolute value
    ::AxisOptions AxisOptions() const { return axisOptions; }
    void SetAxisOptions(::AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool value) { snapY = value; }

    // A press is handled as a drag; the event system drags the joystick that took the press.
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    void OnFirstFrame() override;
    void OnDeactivate() override;

protected:
    // Applies the dead zone and the rim to `input`; `normalised` is (0, 0) at magnitudes up to 1e-5.
    virtual void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius);

    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> canvas;
    glm::vec2 input{0.0f};

private:
    float SnapFloat(float value, ::AxisOptions snapAxis) const;
};
