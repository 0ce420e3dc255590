#pragma once
// The swinging reward-multiplier slider of the result screens. Its animator (content's swing clip,
// on real time so it moves on a paused result screen) drives the slider's value back and forth
// while enabled; the result screen turns each value into a multiplier and stops the swing when the
// player claims, freezing the value shown.
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

class MultyplySlider : public engine::Component {
public:
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Animator> _animator;

    // Starts the swing and adds `OnSlider` to the slider's value-changed event.
    void Construct(std::function<void(float)> OnSlider);
    // Stops the swing; the slider keeps its value.
    void StopSlider();
    // Holds the swing where it stands (true) or lets it go on from there (false); a stopped or
    // never started swing stays as it is.
    void HoldSlider(bool held);

private:
    bool swinging_ = false;  // started and not stopped
};
