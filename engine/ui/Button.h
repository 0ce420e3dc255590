#pragma once
// A selectable that raises onClick when a pointer is pressed and released over it, or when it is
// submitted while selected, while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    BoundEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;
};

}  // namespace engine
