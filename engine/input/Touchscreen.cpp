/*
 * Collects finger events between frames and turns them into one steady picture per frame.
 * FingerDown, FingerMove and FingerUp write the fed half of a slot (button, position, start,
 * deltaSum), and Latch copies it into the slot's current touch. Events therefore reach TouchAt and
 * PrimarySlot only with the next Latch, while SlotOf reads the fed state at once.
 */
#include "engine/input/Touchscreen.h"

#include <glm/geometric.hpp>

#include "engine/input/InputFinite.h"

namespace engine {

Touchscreen::Slot* Touchscreen::HeldSlot(std::int64_t finger) {
    for (auto& s : slots_)
        if (s.occupied && s.button.held && s.finger == finger) return &s;
    return nullptr;
}

int Touchscreen::SlotOf(std::int64_t finger) const {
    for (int i = 0; i < kSlotCount; ++i)
        if (slots_[i].occupied && slots_[i].button.held && slots_[i].finger == finger) return i;
    return -1;
}

void Touchscreen::FingerDown(std::int64_t finger, glm::vec2 position) {
    SetConnected(true);
    position = Finite(position);
    if (HeldSlot(finger)) {
        FingerMove(finger, position);
        return;
    }
    bool anyHeld = false;
    Slot* free = nullptr;
    for (auto& s : slots_) {
        anyHeld = anyHeld || (s.occupied && s.button.held);
        // A lifted slot stays occupied until Latch has shown its release, so a new finger cannot
        // overwrite it.
        if (!s.occupied && !free) free = &s;
    }
    if (!free) return;
    free->occupied = true;
    free->finger = finger;
    free->button.Set(true);
    free->position = free->start = position;
    free->deltaSum = glm::vec2(0.0f);
    if (!anyHeld && fedPrimary_ < 0) fedPrimary_ = static_cast<int>(free - slots_.data());
    MarkUsed();
}

void Touchscreen::FingerMove(std::int64_t finger, glm::vec2 position) {
    Slot* s = HeldSlot(finger);
    if (!s) return;
    position = Finite(position);
    s->deltaSum += position - s->position;
    s->position = position;
    MarkUsed();
}

void Touchscreen::FingerUp(std::int64_t finger, glm::vec2 position) {
    Slot* s = HeldSlot(finger);
    if (!s) return;
    // The move comes first because it finds only held slots; it counts the lift position in the
    // delta and the tap distance.
    FingerMove(finger, position);
    s->button.Set(false);
}

const Touchscreen::Touch& Touchscreen::TouchAt(int slot) const {
    static const Touch kReleased;
    return slot >= 0 && slot < kSlotCount ? slots_[slot].current : kReleased;
}

void Touchscreen::Latch(double now) {
    primary_ = fedPrimary_;
    for (auto& s : slots_) {
        const bool was = s.current.press;
        s.button.Latch();
        const bool is = s.button.current;
        if (is && !was) s.pressTime = now;
        s.current.press = is;
        s.current.position = s.position;
        s.current.startPosition = s.start;
        s.current.delta = s.deltaSum;
        // Seen down at 1.00 and up at 1.15, 6 pixels from its start, a finger has tapped; the path
        // between does not count.
        s.current.tap =
            was && !is && now - s.pressTime <= kTapTime && glm::length(s.position - s.start) <= kTapRadius;
        s.deltaSum = glm::vec2(0.0f);
    }
    // A slot whose release this frame shows is free for the next finger; a primary touch ends with
    // it (and the next one waits until no finger is held, see FingerDown).
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& s = slots_[i];
        if (!s.occupied || s.button.held || s.button.pressedSince || s.current.press) continue;
        s.occupied = false;
        // primary_ was copied before this, so PrimarySlot still names the slot in its release
        // frame.
        if (fedPrimary_ == i) fedPrimary_ = -1;
    }
}

}  // namespace engine
