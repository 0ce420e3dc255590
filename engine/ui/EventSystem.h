#pragma once
// Routes pointer presses, moves and releases to the UI, per pointer (the mouse, each touch finger),
// and keyboard text to the focused element.
//
// A press goes to the topmost graphic that is a raycast target under the point, across every
// canvas in draw order (Canvas.h); whatever it covers gets nothing, so a panel blocks the buttons
// beneath it, and a button that is not interactable still takes (and ignores) the press. From the
// hit graphic's entity upwards, the first active, enabled PointerDownHandler takes the press (or,
// without one, the first PointerClickHandler), and the first DragHandler becomes the drag target.
// Moves of a held pointer drag that target (PointerHandlers.h); the release is sent to the press
// target wherever it happens, then the drag ends; a click follows only when the release is over the
// same target's entity, found the same way. A target destroyed or deactivated meanwhile receives
// nothing.
//
// Focus: one element at a time takes typed text (TextEditHandler.h). A press anywhere but on the
// focused element takes the focus away from it.
//
// Navigation: without a pointer, one selectable at a time is selected; Navigate moves the selection
// to a neighbour and Submit presses it (Selectable::OnNavigate, OnSubmit). Only selectables a press
// could reach take part: active, interactable, with the centre of their rectangle on the screen and
// not covered there by anything drawn above (so a panel keeps the selection to itself, as it keeps
// the pointers). A step goes to the nearest one whose centre lies ahead in the step's direction
// (within about 63 degrees of it, a sideways offset counting double); at the edge it stays put. When
// nothing valid is selected (none yet, or the selected one was hidden, disabled or covered), the
// first Navigate or Submit only selects: the selectable chosen before the one that went, if it is
// reachable again (closing a panel returns to the button that opened it); else the topmost
// reachable one marked FirstSelected; else, on the top panel, the one nearest the screen's upper-left
// corner. The top panel is the child of a root canvas that holds the reachable selectable drawn
// last (the whole canvas when that one stands on the canvas directly). A Submit that brings a
// marked one into reach (it opened a panel, or closed one that covered it) moves the selection
// there, and one that opens a dropdown's list moves it to the chosen option; once the panel or the
// list closes again, the pressed one is the first choice. A
// pointer press selects what it presses and hides the selection's look until navigation is used
// again.
//
// Pointers come with the frame's input: the window feeds presses, moves and releases to the
// world's input devices (InputDevices::FeedPointer), which hand them to the event system most
// recently activated in that world during the BeginFrame phase, in the order fed and at the same
// point as the UI's Navigate and Submit, so a click runs in the documented frame order. Tests may
// also call PointerDown, PointerMove and PointerUp directly, as a player would press and drag.
// Several pointers are independent: two fingers can hold two buttons or drag two controls.
#include <glm/vec2.hpp>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextEditHandler.h"

namespace engine {

class Graphic;
class Selectable;

class EventSystem : public Component {
public:
    // The most recently activated event system that is still active, or nullptr.
    static EventSystem* Current();

    void PointerDown(int pointerId, glm::vec2 screenPoint);
    // Moves a held pointer; a pointer that is not down is ignored (there are no hover events).
    void PointerMove(int pointerId, glm::vec2 screenPoint);
    // A release away from the pointer's last position moves it there first.
    void PointerUp(int pointerId, glm::vec2 screenPoint);
    bool IsPointerDown(int pointerId) const { return pointers_.contains(pointerId); }
    // Whether the held pointer is dragging its drag target.
    bool IsDragging(int pointerId) const;

    // The topmost raycast target under the point, or nullptr.
    Graphic* RaycastTopmost(glm::vec2 screenPoint) const;

    // ---- focus and typed text ----
    // Gives the focus to `target` (a component that declares TextEditHandler, or nullptr for none);
    // the element that had it is told it lost it.
    void SetFocus(Component* target);
    Component* Focused() const;
    // Whether a live, active element has the focus: the window then sends text.
    bool WantsTextInput() const { return Focused() != nullptr; }
    // Typed text (UTF-8) and editing keys, for the focused element; dropped when none has it.
    void TypeText(std::string_view utf8);
    void PressEditKey(EditKey key);

    // ---- navigation ----
    // The selected selectable while it is reachable (see above), else nullptr.
    Selectable* Selected() const;
    // Selects `selectable` (nullptr: none) and shows the selection.
    void SetSelected(Selectable* selectable);
    // One step towards `direction`, screen axes (y up); its larger axis decides between up, down,
    // left and right. A zero or non-finite direction does nothing.
    void Navigate(glm::vec2 direction);
    // The unit step along the larger axis of `direction` (up, down, left or right); zero for a
    // zero or non-finite direction.
    static glm::vec2 CardinalStep(glm::vec2 direction);
    // Presses the selected selectable once.
    void Submit();
    // Whether the selection should look selected: navigation was used since the last pointer press.
    bool NavigationShown() const { return navigationShown_; }
    // Every reachable selectable, in draw order.
    std::vector<Selectable*> Reachable() const;

    void OnActivate() override;
    // Releases every held pointer without clicks and ends every drag, so nothing stays pressed;
    // drops the focus.
    void OnDeactivate() override;

private:
    struct Pointer {
        Ref<Component> press;
        Ref<Component> drag;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};  // where the previous event left it
        bool dragging = false;
    };
    void Release(int pointerId, const Pointer& pointer, glm::vec2 screenPoint, bool mayClick);
    // Whether this is the active event system activated last in its world.
    bool IsCurrentOfItsWorld() const;
    bool IsReachable(const Selectable& selectable) const;
    // Selects a first selectable when the selection is gone (none when none is reachable).
    void SelectFirst();
    // For a navigation input: shows the selection and gives the selected selectable; with none,
    // selects a first one instead (the whole of that input) and gives null.
    Selectable* SelectionForInput();
    void Select(Selectable* selectable);
    // The reachable selectables marked FirstSelected, in draw order.
    std::vector<Ref<Selectable>> ReachableFirstSelected() const;

    std::map<int, Pointer> pointers_;
    Subscription fedPointers_;
    Ref<Component> focused_;
    Ref<Selectable> selected_;
    Ref<Selectable> previous_;  // selected before the current one took over from it
    bool navigationShown_ = false;
};

}  // namespace engine
