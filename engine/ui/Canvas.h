#pragma once
// The root of a UI tree. Every rect transform below a canvas is laid out in that canvas's units.
//
// Screen overlay: the canvas covers the whole screen and is drawn over the 3D view. Its units are
// reference pixels: the canvas is scaled by 2^lerp(log2(screen.w / ref.w), log2(screen.h / ref.h),
// match), so a layout made for the reference resolution keeps its proportions on any screen; match 0
// follows the width, 1 the height.
// Screen backdrop: laid out as an overlay, but drawn behind the 3D view (over the sky), before every
// other canvas: a picture behind the scene.
// World space: the canvas is a rectangle in its entity's local XY plane, sized and pivoted by its own
// rect transform (no rect transform: zero size), placed in the world by its transform. Pointers
// reach it once a camera is given (SetWorldCamera); without one it is drawn but not pressed.
//
// A canvas inside another canvas is laid out like any rect; only the outermost canvas defines the
// space, the scale and the sort order. Draw order: root canvases by sort order (equal orders in
// creation order; backdrops first), then the hierarchy depth first, each entity's graphics in
// component order.
// A disabled canvas hides its tree.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic;
class World;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace, ScreenSpaceBackdrop };

// How an overlay canvas scales with the screen: between its width and height ratios by the match,
// or by the smaller ratio (Expand), so the whole reference rectangle stays on any screen shape.
enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    engine::RenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(engine::RenderMode mode) { renderMode_ = mode; }
    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    // Each side at least one unit.
    void SetReferenceResolution(glm::vec2 resolution);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);  // clamped to 0..1
    CanvasScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // True when no ancestor holds a canvas.
    bool IsRootCanvas() const;
    // The outermost canvas of this one's tree (itself when it is the root).
    const Canvas& RootCanvas() const;

    // Screen pixels per canvas unit (overlay); 1 for world space, whose units the transform scales.
    float ScaleFactor() const;
    // The area children lay out in, in canvas units.
    Rect RootRect() const;

    // World space: the camera's view-projection matrix, which maps world points to clip space over
    // the whole screen. The renderer hands it over each frame.
    void SetWorldCamera(const glm::mat4& viewProjection);
    void ClearWorldCamera() { camera_.reset(); }

    // Between screen pixels and canvas units. World space: nullopt without a camera, for a point
    // behind the camera, or for a view ray parallel to the canvas.
    std::optional<glm::vec2> ScreenToCanvas(glm::vec2 screenPoint) const;
    std::optional<glm::vec2> CanvasToScreen(glm::vec2 canvasPoint) const;

    // Every active, enabled graphic under an active, enabled root canvas, in draw order (the last
    // is drawn on top); the backdrops' graphics come first.
    static std::vector<Graphic*> GraphicsInDrawOrder(const World& world);

private:
    engine::RenderMode renderMode_ = engine::RenderMode::ScreenSpaceOverlay;
    glm::vec2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.5f;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::MatchWidthOrHeight;
    int sortOrder_ = 0;
    std::optional<glm::mat4> camera_;
};

}  // namespace engine
