#pragma once
// Base of the widgets a player presses. A selectable is interactable or not and shows its state by
// tinting its target graphic (the graphic on its own entity unless another is set): normal,
// pressed while any pointer holds it, disabled while not interactable. The tint multiplies the
// graphic's own colour, so content keeps setting colours freely.
//
// Without a pointer the event system selects one selectable at a time (EventSystem.h): Submit
// presses the selected one and a navigation step may be used by it (a slider moves) instead of
// moving the selection.
#include <glm/vec2.hpp>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and active and enabled.
    bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);

    SelectionState CurrentState() const;

    // Chosen before the others when navigation starts while it is reachable (a panel's main button).
    bool FirstSelected() const { return firstSelected_; }
    void SetFirstSelected(bool first) { firstSelected_ = first; }
    // Submit while selected: what a click does. Nothing here.
    virtual void OnSubmit() {}
    // A navigation step (a unit vector along one axis) while selected; true when it was used here,
    // so the selection stays. Unused here.
    virtual bool OnNavigate(glm::vec2 /*step*/) { return false; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    void ApplyLook();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool targetSet_ = false;
    bool firstSelected_ = false;
    ColorBlock colors_;
    std::set<int> pressedBy_;  // pointer ids holding this selectable down
};

}  // namespace engine
