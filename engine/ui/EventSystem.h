#pragma once
// Routes pointer presses and releases to the UI, per pointer (the mouse, each touch finger).
//
// A press goes to the topmost graphic that is a raycast target under the point, across every
// canvas in draw order (Canvas.h); whatever it covers gets nothing, so a panel blocks the buttons
// beneath it, and a button that is not interactable still takes (and ignores) the press. From the
// hit graphic's entity upwards, the first active, enabled PointerDownHandler takes the press (or,
// without one, the first PointerClickHandler). The release is sent to that press target wherever it
// happens; a click follows only when the release is over the same target's entity, found the same
// way. A target destroyed or deactivated meanwhile receives nothing.
//
// The window feeds it from device events; tests call PointerDown and PointerUp as a player would
// press. Several pointers are independent: two fingers can hold two buttons.
#include <glm/vec2.hpp>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

class EventSystem : public Component {
public:
    // The most recently activated event system that is still active, or nullptr.
    static EventSystem* Current();

    void PointerDown(int pointerId, glm::vec2 screenPoint);
    void PointerUp(int pointerId, glm::vec2 screenPoint);
    bool IsPointerDown(int pointerId) const { return pointers_.contains(pointerId); }

    // The topmost raycast target under the point, or nullptr.
    Graphic* RaycastTopmost(glm::vec2 screenPoint) const;

    void OnActivate() override;
    // Releases every held pointer without clicks, so nothing stays pressed.
    void OnDeactivate() override;

private:
    struct Pointer {
        Ref<Component> press;
        glm::vec2 pressPosition{0.0f};
    };
    void Release(int pointerId, const Pointer& pointer, glm::vec2 screenPoint, bool mayClick);

    std::map<int, Pointer> pointers_;
};

}  // namespace engine
