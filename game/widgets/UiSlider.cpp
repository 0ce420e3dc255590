/*
 * Shows a saved value on a slider and then reports its changes. The longer Construct sets the
 * range and leaves the rest, including the error for a missing slider, to the shorter one.
 */
#include "game/widgets/UiSlider.h"

#include "engine/core/Log.h"

void UiSlider::Construct(std::function<void(float)> sliderEvent, float currentValue) {
    engine::Slider* slider = _slider.Get();
    if (!slider) {
        engine::Log::Error(engine::Str("UiSlider '", Name(), "': no slider to show ", currentValue));
        return;
    }
    // Silent: listeners added by an earlier call must not hear the saved value again.
    slider->SetValueWithoutNotify(currentValue);
    slider->onValueChanged.AddListener(std::move(sliderEvent));
}

void UiSlider::Construct(std::function<void(float)> sliderEvent, float currentValue, float min, float max) {
    if (engine::Slider* slider = _slider.Get()) {
        // The limits go in first so that the saved value is set against them and not against the
        // template's range.
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
    }
    Construct(std::move(sliderEvent), currentValue);
}

float UiSlider::Value() const { return _slider ? _slider->Value() : 0.0f; }
