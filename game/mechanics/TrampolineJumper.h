#pragma once
// A character controller a trampoline can lift other than the offline one (the online avatar's
// controller implements it): it keeps its own jump height and stands in the trampoline's while on it.
class TrampolineJumper {
public:
    virtual ~TrampolineJumper() = default;
    virtual void ModifierJumpTrampolin(float newHeight) = 0;
    virtual void StopModifierJumpTrampolin() = 0;
};
