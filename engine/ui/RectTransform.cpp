#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The root canvas on this entity, when it has one: its area is the rectangle, whatever the fields say.
const Canvas* OwnRootCanvas(const Entity& e) {
    const Canvas* c = e.GetComponent<Canvas>();
    return c && c->IsRootCanvas() ? c : nullptr;
}
}  // namespace

const Canvas* RectTransform::GetCanvas() const {
    const Canvas* c = GetEntity().GetComponentInParent<Canvas>();
    return c ? &c->RootCanvas() : nullptr;
}

Rect RectTransform::ParentRect() const {
    for (const engine::Transform* t = GetEntity().Transform().Parent(); t; t = t->Parent()) {
        const Entity& e = t->GetEntity();
        if (const RectTransform* r = e.GetComponent<RectTransform>()) return r->CanvasRect();
        if (const Canvas* c = OwnRootCanvas(e)) return c->RootRect();
    }
    return Rect{};
}

Rect RectTransform::CanvasRect() const {
    if (const Canvas* c = OwnRootCanvas(GetEntity())) return c->RootRect();
    const Rect parent = ParentRect();
    const glm::vec2 anchorLow = parent.min + anchorMin_ * parent.Size();
    const glm::vec2 anchorHigh = parent.min + anchorMax_ * parent.Size();
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta_;
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
    const glm::vec2 min = pivotPoint - size * pivot_;
    return Rect{min, min + size};
}

std::optional<Rect> RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas) return std::nullopt;
    const Rect r = CanvasRect();
    const std::array<glm::vec2, 4> corners = {r.min, glm::vec2(r.max.x, r.min.y), r.max,
                                              glm::vec2(r.min.x, r.max.y)};
    std::optional<Rect> out;
    for (const glm::vec2& corner : corners) {
        const std::optional<glm::vec2> p = canvas->CanvasToScreen(corner);
        if (!p) return std::nullopt;
        out = out ? Rect{glm::min(out->min, *p), glm::max(out->max, *p)} : Rect{*p, *p};
    }
    return out;
}

std::optional<glm::vec2> RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint) const {
    const Canvas* canvas = GetCanvas();
    if (!canvas) return std::nullopt;
    const std::optional<glm::vec2> p = canvas->ScreenToCanvas(screenPoint);
    if (!p) return std::nullopt;
    const Rect r = CanvasRect();
    return *p - (r.min + r.Size() * pivot_);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    const std::optional<glm::vec2> p = canvas->ScreenToCanvas(screenPoint);
    return p && CanvasRect().Contains(*p);
}

}  // namespace engine
