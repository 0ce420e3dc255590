#pragma once
// Base of the widgets a player presses. A selectable is interactable or not and shows its state by
// tinting its target graphic (the graphic on its own entity unless another is set): normal,
// pressed while any pointer holds it, disabled while not interactable. The tint multiplies the
// graphic's own colour, so content keeps setting colours freely.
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
    ColorBlock colors_;
    std::set<int> pressedBy_;  // pointer ids holding this selectable down
};

}  // namespace engine
