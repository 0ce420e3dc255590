/*
 * Builds the curtain's entities and the animation that fades them. The clips drive one alpha value
 * through SetCover, which also switches the image on and off. Show ends with an event that the
 * animator passes to the Curtain component, so loading starts from the animation and not from a
 * separate timer.
 */
#include "content/scenes/CurtainOverlay.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Curtain.h"

namespace CurtainOverlay {
namespace {
constexpr engine::Color kCover{0.07f, 0.06f, 0.12f, 1.0f};

// The cover shows while any of it is visible, and then also takes the pointer, so nothing beneath
// is pressed while the curtain moves or stays closed.
void SetCover(engine::Image& image, float alpha) {
    image.SetColor({kCover.r, kCover.g, kCover.b, alpha});
    // Only an alpha of exactly 0 switches the image off, and Hide's curve ends on that value.
    image.SetEnabled(alpha > 0.0f);
}

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, engine::AnimationCurve alpha) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length);
    // The binding finds its image by the name "Cover", which must match the child entity created
    // in Build.
    clip->AddCurve(engine::CurveBinding::Drive<engine::Image>("Cover", std::move(alpha), &SetCover));
    return clip;
}
}  // namespace

std::shared_ptr<engine::AnimatorController> Controller() {
    auto show = Clip("Show", kShowSeconds, engine::AnimationCurve::Linear(0, 0, kShowSeconds, 1));
    // The event sits at the very end of the clip, 0.4 seconds in, where the alpha has reached 1
    // and the old scene is hidden.
    show->AddEvent(kShowSeconds, "Loading");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("ShowSimple", Clip("ShowSimple", 0.05f, engine::AnimationCurve::Constant(1)))
        .AddState("Show", show)
        .AddState("Hide", Clip("Hide", kHideSeconds, engine::AnimationCurve::Linear(0, 1, kHideSeconds, 0)));
    return controller;
}

Curtain* Build(engine::World& world, engine::Entity* parent) {
    engine::Entity* overlay = world.CreateEntity("Curtain", parent);
    overlay->AddComponent<engine::Canvas>()->SetSortOrder(kSortOrder);
    engine::Entity* cover = world.CreateEntity("Cover", overlay);
    auto* rect = cover->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero size delta stretch the cover over the whole canvas
    // at any resolution.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    SetCover(*cover->AddComponent<engine::Image>(), 1.0f);

    auto* animator = overlay->AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(Controller());
    auto* curtain = overlay->AddComponent<Curtain>();
    // The listener tests this reference before using it, so an event that arrives without a live
    // curtain does nothing.
    engine::Ref<Curtain> target = curtain;
    animator->ClipEvent("Loading").AddContentListener(*curtain, [target](const engine::AnimationEvent&) {
        if (target) target->Loading();
    });
    return curtain;
}

}  // namespace CurtainOverlay
