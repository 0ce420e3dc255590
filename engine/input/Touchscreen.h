#pragma once
// The touchscreen: fingers by the window's finger id, each in a stable slot. A finger takes the
// lowest free slot when it goes down and keeps it until it is lifted; the slot reads as released for
// one frame and is free again after that, so "touch1" keeps naming the same finger however the
// others come and go. Positions are screen points (bottom-left origin, y up); a slot's delta is
// the motion since the previous frame.
//
// The primary touch is the finger that went down while no other finger was held; it stays primary
// until it is lifted, and no finger becomes primary until every finger has been lifted.
//
// A tap: a finger lifted within kTapTime seconds of going down and within kTapRadius pixels of
// where it went down; its slot's tap reads pressed in the frame the release is seen.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/input/InputDevice.h"

namespace engine {

class Touchscreen final : public InputDevice {
public:
    static constexpr int kSlotCount = 10;
    static constexpr float kTapTime = 0.2f;
    static constexpr float kTapRadius = 10.0f;

    struct Touch {
        bool press = false;
        bool tap = false;
        glm::vec2 position{0.0f};
        glm::vec2 delta{0.0f};
        glm::vec2 startPosition{0.0f};
    };

    explicit Touchscreen(InputDevices& owner) : InputDevice(owner, InputDeviceKind::Touchscreen, 0, false) {}

    // Feeding a finger connects the touchscreen. A finger beyond kSlotCount held ones is ignored;
    // a move or lift of an unknown finger is ignored; a second down of a held finger is a move.
    void FingerDown(std::int64_t finger, glm::vec2 position);
    void FingerMove(std::int64_t finger, glm::vec2 position);
    void FingerUp(std::int64_t finger, glm::vec2 position);

    // This frame's state of a slot (a released, still touch outside 0..kSlotCount-1).
    const Touch& TouchAt(int slot) const;
    // The slot of the primary touch this frame, or -1.
    int PrimarySlot() const { return primary_; }
    const Touch& PrimaryTouch() const { return TouchAt(primary_); }
    // The slot a held finger occupies, or -1.
    int SlotOf(std::int64_t finger) const;

private:
    struct Slot {
        bool occupied = false;  // a finger holds it (or was lifted and that is not yet seen)
        std::int64_t finger = 0;
        LatchedButton button;
        glm::vec2 position{0.0f}, deltaSum{0.0f}, start{0.0f};
        double pressTime = 0;
        Touch current;
    };

    void Latch(double now) override;
    Slot* HeldSlot(std::int64_t finger);

    std::array<Slot, kSlotCount> slots_{};
    int fedPrimary_ = -1;
    int primary_ = -1;
};

}  // namespace engine
