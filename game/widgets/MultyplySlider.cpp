/*
 * Starts, holds and stops the slider's swing by switching its animator. `swinging_` is kept apart
 * from the animator's enabled state, because a hold disables the animator too without ending the
 * swing.
 */
#include "game/widgets/MultyplySlider.h"

#include "engine/core/Log.h"

void MultyplySlider::Construct(std::function<void(float)> OnSlider) {
    swinging_ = true;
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
    swinging_ = false;
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

void MultyplySlider::HoldSlider(bool held) {
    // Without this, releasing a hold after StopSlider would enable the animator again and move the
    // frozen value.
    if (!swinging_) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(!held);
}
