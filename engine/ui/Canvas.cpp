/*
 * Converts between screen pixels and canvas units, and gathers the graphics to draw. A nested
 * canvas passes scale and point conversions on to the outermost canvas, found by walking up the
 * parents. Screen modes need only ScaleFactor, while world space goes through the entity's
 * transform and the matrix from SetWorldCamera.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

// The floor of 1 keeps ScaleFactor from dividing by zero.
void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    referenceResolution_ = glm::max(resolution, glm::vec2(1));
}

// NaN is caught first because clamp's comparisons would let it through, and it would then spoil
// every matched scale.
void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
}

bool Canvas::IsRootCanvas() const {
    const engine::Transform* parent = GetEntity().Transform().Parent();
    return !parent || !parent->GetEntity().GetComponentInParent<Canvas>();
}

const Canvas& Canvas::RootCanvas() const {
    // The walk does not stop at the first canvas: each one found higher up replaces the last, so
    // the outermost wins.
    const Canvas* root = this;
    for (const engine::Transform* t = GetEntity().Transform().Parent(); t; t = t->Parent())
        if (const Canvas* c = t->GetEntity().GetComponent<Canvas>()) root = c;
    return *root;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (&root != this) return root.ScaleFactor();
    if (renderMode_ == engine::RenderMode::WorldSpace) return 1.0f;
    const glm::vec2 screen = Screen::Size();
    if (scaleMode_ == CanvasScaleMode::Expand)
        return std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
    // Blending logarithms lets opposite ratios cancel. With reference 1920x1080 and match 0.5, a
    // 3840x540 screen gives logs 1 and -1, hence scale 1; a plain average of 2 and 0.5 would give
    // 1.25.
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

Rect Canvas::RootRect() const {
    if (renderMode_ != engine::RenderMode::WorldSpace)
        return Rect{glm::vec2(0), Screen::Size() / ScaleFactor()};
    const RectTransform* rect = GetEntity().GetComponent<RectTransform>();
    if (!rect) return Rect{};
    // Puts the pivot at the local origin: size 200x100 with pivot (0.5, 0.5) spans (-100, -50) to
    // (100, 50).
    const glm::vec2 min = -rect->Pivot() * rect->SizeDelta();
    return Rect{min, min + rect->SizeDelta()};
}

void Canvas::SetWorldCamera(const glm::mat4& viewProjection) { camera_ = viewProjection; }

std::optional<glm::vec2> Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
    const Canvas& root = RootCanvas();
    if (&root != this) return root.ScreenToCanvas(screenPoint);
    if (renderMode_ != engine::RenderMode::WorldSpace) return screenPoint / ScaleFactor();
    if (!camera_) return std::nullopt;
    // Cast the view ray through the point and meet the canvas plane (local z = 0).
    const glm::vec2 ndc = screenPoint / Screen::Size() * 2.0f - 1.0f;
    // Undoes the camera (clip to world), then the entity's transform (world to local), so that the
    // plane test needs only z.
    const glm::mat4 toLocal = GetEntity().Transform().WorldToLocal() * glm::inverse(*camera_);
    glm::vec4 nearPoint = toLocal * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = toLocal * glm::vec4(ndc, 1.0f, 1.0f);
    // A zero w has no finite point, and the divisions below would fail.
    if (nearPoint.w == 0.0f || farPoint.w == 0.0f) return std::nullopt;
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    const glm::vec3 direction = b - a;
    if (std::abs(direction.z) < 1e-6f) return std::nullopt;
    // Solves a.z + t * direction.z = 0. With a.z = 5 and b.z = -15, t is 0.25; a negative t lies
    // on the viewer's side of the near point.
    const float t = -a.z / direction.z;
    if (t < 0.0f) return std::nullopt;
    return glm::vec2(a + direction * t);
}

std::optional<glm::vec2> Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
    const Canvas& root = RootCanvas();
    if (&root != this) return root.CanvasToScreen(canvasPoint);
    if (renderMode_ != engine::RenderMode::WorldSpace) return canvasPoint * ScaleFactor();
    if (!camera_) return std::nullopt;
    const glm::vec4 clip =
        *camera_ * GetEntity().Transform().LocalToWorld() * glm::vec4(canvasPoint, 0.0f, 1.0f);
    // At w = 0 there is no projection, and dividing by a negative w would mirror a point behind
    // the camera onto the screen.
    if (clip.w <= 0.0f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return (ndc + 1.0f) * 0.5f * Screen::Size();
}

namespace {
// An entity's own graphics go in before its children's, so children draw on top. An inactive
// entity or a disabled canvas ends the descent for everything below it.
void CollectGraphics(const Entity& entity, std::vector<Graphic*>& out) {
    if (!entity.ActiveInHierarchy()) return;
    if (const Canvas* canvas = entity.GetComponent<Canvas>(); canvas && !canvas->IsActiveAndEnabled()) return;
    for (Graphic* g : entity.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled() && g->GetRectTransform()) out.push_back(g);
    for (const engine::Transform* child : entity.Transform().Children())
        CollectGraphics(child->GetEntity(), out);
}
}  // namespace

std::vector<Graphic*> Canvas::GraphicsInDrawOrder(const World& world) {
    std::vector<Canvas*> roots;
    // Nested canvases are left out because the descent from their root reaches them; listing them
    // too would add their graphics twice.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool backA = a->RenderMode() == RenderMode::ScreenSpaceBackdrop;
        const bool backB = b->RenderMode() == RenderMode::ScreenSpaceBackdrop;
        // The mode outranks the sort order: a backdrop of order 10 still comes before an overlay
        // of order -5.
        if (backA != backB) return backA;
        return a->SortOrder() < b->SortOrder();
    });
    std::vector<Graphic*> out;
    for (const Canvas* c : roots) CollectGraphics(c->GetEntity(), out);
    return out;
}

}  // namespace engine
