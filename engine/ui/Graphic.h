#pragma once
// Base of everything a canvas draws. A graphic lives on an entity with a RectTransform (without
// one it is neither drawn nor hit) and is drawn in its colour times the tint that a selectable
// (button, later widgets) sets to show its state.
//
// A raycast target is hit by pointers inside its rectangle, whether or not anything handles them:
// an image used as a panel thereby blocks what lies beneath it.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    Color Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // What the renderer draws with.
    Color DrawColor() const { return color_ * tint_; }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* GetRectTransform() const;
    const Canvas* GetCanvas() const;  // the root canvas, or nullptr

    // Whether a pointer at this screen point hits this graphic: a raycast target, active and
    // enabled, under a canvas, with the point inside its rectangle.
    virtual bool Raycast(glm::vec2 screenPoint) const;

protected:
    explicit Graphic(bool raycastTarget = true) : raycastTarget_(raycastTarget) {}

private:
    Color color_{1.0f};
    Color tint_{1.0f};
    bool raycastTarget_;
};

}  // namespace engine
