#pragma once
// Placement of a UI element inside its parent's rectangle.
//
// The anchors (0..1 of the parent's rectangle, (0,0) its lower-left corner) mark the corners the
// element is attached to; the element's size is the anchors' span plus sizeDelta, and its pivot
// (0..1 of its own rectangle) sits at the anchors' pivot-weighted point plus anchoredPosition.
// With both anchors at one point the element has exactly sizeDelta and sits anchoredPosition from
// that point; with anchors (0,0)-(1,1) and sizeDelta 0 it fills its parent.
//
// The parent's rectangle is the nearest ancestor's rect transform, or the root canvas's area; an
// element with neither lays out in a zero rectangle at the origin. Values are computed on demand
// from the current tree, so nothing goes stale when parents move or the screen is resized.
#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 a) { anchorMin_ = a; }
    void SetAnchorMax(glm::vec2 a) { anchorMax_ = a; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 p) { pivot_ = p; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 p) { anchoredPosition_ = p; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 s) { sizeDelta_ = s; }

    // The root canvas this element lays out in, or nullptr.
    const Canvas* GetCanvas() const;

    // This element's rectangle in its canvas's units.
    Rect CanvasRect() const;
    // The rectangle on screen, in pixels: the canvas rect scaled (overlay), or the bounding box of
    // the projected corners (world space). nullopt outside a canvas or when a corner cannot be
    // projected.
    std::optional<Rect> ScreenRect() const;
    // A screen point relative to this element's pivot, in canvas units; nullopt outside a canvas
    // or when the point does not reach the canvas plane.
    std::optional<glm::vec2> ScreenPointToLocalPoint(glm::vec2 screenPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

private:
    Rect ParentRect() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
