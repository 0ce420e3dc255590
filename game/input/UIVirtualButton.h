#pragma once
// An on-screen button (jump, pause): reports its pressed state on every press (true) and release
// (false), and a click when a press is released over it. Held by a pointer when it stops being
// active, it reports its release then, since the event system sends nothing to an inactive target.
//
// It needs a graphic (a raycast target) on its entity or below it to be hit.
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

class UIVirtualButton : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerClickHandler {
public:
    engine::BoundEvent<bool> buttonStateOutputEvent;
    engine::BoundEvent<> buttonClickOutputEvent;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;

    void OnDeactivate() override;

private:
    std::set<int> heldBy_;  // pointer ids pressing it
};
