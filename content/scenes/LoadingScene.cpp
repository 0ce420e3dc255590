/*
 * Builds the loading screen on one expanding canvas: a backdrop stretched over it and, low on the
 * screen, a frame holding the fill image. The fill starts at zero, and the ProgressBar component
 * on the frame gets a pointer to it, so the component has its image as soon as the build ends.
 */
#include "content/scenes/LoadingScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ProgressBar.h"

namespace {
// The anchors are fractions of the parent. Where the two are equal, `size` is the real size; where
// they span the parent, it is added to the parent's size.
engine::RectTransform* Rect(engine::Entity& e, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                            glm::vec2 position = {0, 0}) {
    auto* rect = e.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}
engine::Image* Paint(engine::Entity& e, engine::Color color) {
    auto* image = e.AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}
}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
    engine::Entity* canvas = scene.CreateEntity("LoadingCanvas");
    canvas->AddComponent<engine::Canvas>()->SetScaleMode(engine::CanvasScaleMode::Expand);

    engine::Entity* backdrop = scene.CreateEntity("Backdrop", canvas);
    Rect(*backdrop, {0, 0}, {1, 1}, {0, 0});
    Paint(*backdrop, {0.16f, 0.22f, 0.35f, 1.0f});

    // A bar across the lower part of the screen: a dark frame and the fill inside it.
    engine::Entity* frame = scene.CreateEntity("ProgressBar", canvas);
    Rect(*frame, {0.5f, 0.15f}, {0.5f, 0.15f}, {900, 40});
    Paint(*frame, {0.05f, 0.07f, 0.12f, 1.0f})->SetRaycastTarget(false);
    engine::Entity* fill = scene.CreateEntity("Fill", frame);
    // Stretched over the 900 by 40 frame and shrunk by 12 each way, the fill is 888 by 28, which
    // leaves a 6-unit border.
    Rect(*fill, {0, 0}, {1, 1}, {-12, -12});
    engine::Image* bar = Paint(*fill, {0.98f, 0.76f, 0.23f, 1.0f});
    bar->SetRaycastTarget(false);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    frame->AddComponent<ProgressBar>()->bar = bar;
}
