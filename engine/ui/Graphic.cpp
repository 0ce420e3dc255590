/*
 * Finds a graphic's rectangle and canvas through its entity on each call, storing neither, and
 * answers whether a pointer hits it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetEntity().GetComponent<RectTransform>(); }

const Canvas* Graphic::GetCanvas() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetCanvas() : nullptr;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    // The cheap tests come first; a graphic without a RectTransform is never hit.
    if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = GetRectTransform();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
