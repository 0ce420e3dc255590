#include "game/widgets/MultyplySlider.h"

#include "engine/core/Log.h"

void MultyplySlider::Construct(std::function<void(float)> OnSlider) {
    if (engine::Animator* animator = _animator.Get())
        animator->SetEnabled(true);
    else
        engine::Log::Warning(
            engine::Str("MultyplySlider '", Name(), "': no animator; the slider does not swing"));
    if (engine::Slider* slider = _slider.Get())
        slider->onValueChanged.AddListener(std::move(OnSlider));
    else
        engine::Log::Error(engine::Str("MultyplySlider '", Name(), "': no slider to report"));
}

void MultyplySlider::StopSlider() {
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}
