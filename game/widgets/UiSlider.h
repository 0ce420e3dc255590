#pragma once
// Wraps a slider of the settings panel: shows a saved value, then reports the player's changes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

class UiSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> _slider;

    // Shows `currentValue` (clamped by the slider) without reporting it to anyone, then adds
    // `sliderEvent` to the slider's value-changed event. Every call adds its listener again.
    void Construct(std::function<void(float)> sliderEvent, float currentValue);
    // Sets the range first (minimum, then maximum), then does the above.
    void Construct(std::function<void(float)> sliderEvent, float currentValue, float min, float max);

    // The slider's current value; 0 without a slider.
    float Value() const;
    bool HasWidget() const { return _slider.Get() != nullptr; }
};
