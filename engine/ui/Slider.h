#pragma once
// A value between a minimum and a maximum that the player sets by pressing or dragging along the
// slider, the minimum at the left edge and the maximum at the right.
//
// The value always lies in the range (a maximum below the minimum counts as the minimum; a NaN
// value counts as the minimum) and, with whole numbers on, is rounded half to even. onValueChanged
// is raised only when the value really changes, whether by the player, by SetValue, or by a new
// range or rounding that moves it; SetValueWithoutNotify changes it silently.
//
// The pointer is read across the slide area: the parent of the handle, else the parent of the fill,
// else the slider's own rectangle. The slider places its parts after each change: the fill spans
// from the area's left edge to the value (its horizontal anchors 0..t) and the handle stands at the
// value (both horizontal anchors at t); their vertical anchors stay as content set them.
//
// Selected, it takes left and right navigation steps: a whole number with whole numbers on, else a
// tenth of the range, towards the maximum on the right.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public DragHandler {
public:
    BoundEvent<float> onValueChanged;

    float MinValue() const { return min_; }
    void SetMinValue(float min);
    float MaxValue() const { return max_; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Where the value lies in the range, 0..1; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* handle);

    // A press sets the value under the pointer; so does every drag step that began on the slider.
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool OnNavigate(glm::vec2 step) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 screenPoint);
    const RectTransform* SlideArea() const;
    void PlaceParts();

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace engine
