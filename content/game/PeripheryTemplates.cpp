/*
 * Builds the tutorial screens, the path line and the dust effects in code, and the pool that holds
 * the effects. The tutorial root gets its canvas first, then one holder for each role, whose
 * component is handed to the selector on the root. Effects share one recipe with two sets of
 * values and reach the pool directly, while the tutorial and the path line are registered as
 * assets under their keys.
 */
#include "content/game/PeripheryTemplates.h"

#include <glm/glm.hpp>
#include <string>

#include "content/scenes/PrefabDatabaseAsset.h"
#include "content/ui/UiKit.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EntryPoint.h"
#include "game/effects/FxPooler.h"
#include "game/effects/VFX.h"
#include "game/tutorial/GameplayTutorial.h"
#include "game/tutorial/NibbetTutorial.h"
#include "game/tutorial/PathRenderer.h"
#include "game/tutorial/TutorialEvent.h"
#include "game/tutorial/TutorialSelector.h"

namespace PeripheryTemplates {
namespace {

using engine::Entity;
using engine::World;

constexpr glm::vec2 kReference{1920, 1080};
constexpr int kSortOrder = 20;  // above the level canvas (0) and the HUD (10)
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr engine::Color kGreen{0.25f, 0.8f, 0.35f, 1};
constexpr glm::vec2 kPanelSize{1200, 700};

void MakeCanvas(Entity& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners stretch the root over its whole parent area, which the filling
    // holders below it rely on.
    rect->SetAnchors({0, 0}, {1, 1});
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution(kReference);
    canvas->SetScaleMode(engine::CanvasScaleMode::Expand);  // nothing off screen on any window shape
    canvas->SetSortOrder(kSortOrder);
}

// A page of text in the middle of the panel.
Entity& Page(World& world, Entity& parent, const char* name, const char* key) {
    // The 60 units upwards leave room for the button. Measured from the card's centre, a page 460
    // high spans -170 to 290 and a button 100 high at -260 spans -310 to -210, so 40 units stay
    // free between them.
    Entity& page = UiKit::Element(world, &parent, name, {0, 60}, {1100, 460});
    UiKit::Text(world, &page, "Text", {0, 0}, {1050, 420}, "", 48, key);
    return page;
}

// A shade over the whole screen, whatever its shape, that keeps clicks off the level below.
Entity& Shade(World& world, Entity& holder) {
    Entity& shade = UiKit::Fill(world, &holder, "Panel");
    shade.AddComponent<engine::Image>()->SetColor(kShade);
    return shade;
}

// The hider's pages: what to do, the danger, the pick-ups, and this device's controls.
void BuildNibbetTutorial(World& world, Entity& root, TutorialSelector& selector) {
    Entity& holder = UiKit::Fill(world, &root, "NibbetTutorial");
    // The component goes on the holder, not on the panel, because the panel is switched off at the
    // end of the build and the component must not go inactive with it.
    auto* tutorial = holder.AddComponent<NibbetTutorial>();
    Entity& panel = Shade(world, holder);
    tutorial->_tutorialPanel = &panel;
    UiKit::Panel(world, &panel, "Card", {0, 0}, kPanelSize);

    Entity& texts = UiKit::Element(world, &panel, "Texts", {0, 0}, kPanelSize);
    tutorial->_textsPanel = &texts;
    // The order of this list is the order of the pages in _texts, with the controls page appended
    // last. The string pairs give the child's name first and its text key second.
    for (const auto& [name, key] :
         {std::pair{"Keys", "TutorialKeys"}, std::pair{"Monster", "TutorialMonsterWarn"},
          std::pair{"Boosters", "TutorialBoosters"}})
        tutorial->_texts.emplace_back(&Page(world, texts, name, key));
    // This page is not made with Page because it holds two texts in the same place, one for each
    // kind of device.
    Entity& controls = UiKit::Element(world, &texts, "Controls", {0, 60}, {1100, 460});
    tutorial->_texts.emplace_back(&controls);
    auto* device = controls.AddComponent<TutorialEvent>();
    engine::Entity* desktop =
        &UiKit::Text(world, &controls, "Desktop", {0, 0}, {1050, 420}, "", 48, "TutorialControlsDesktop")
             .GetEntity();
    engine::Entity* touch =
        &UiKit::Text(world, &controls, "Mobile", {0, 0}, {1050, 420}, "", 48, "TutorialControlsMobile")
             .GetEntity();
    engine::Ref<Entity> desktopRef = desktop, touchRef = touch;
    // Each of the two listeners sets both labels, so the result depends only on the event that ran
    // last and not on what was shown before. The references are tested first, so an empty one is
    // skipped.
    device->OnDesktop.AddContentListener(controls, [desktopRef, touchRef] {
        if (desktopRef) desktopRef->SetActive(true);
        if (touchRef) touchRef->SetActive(false);
    });
    device->OnMobile.AddContentListener(controls, [desktopRef, touchRef] {
        if (desktopRef) desktopRef->SetActive(false);
        if (touchRef) touchRef->SetActive(true);
    });
    // Of the four pages, indices 1 to 3 are switched off and index 0, the keys page, stays on as
    // the first one to be seen.
    for (std::size_t i = 1; i < tutorial->_texts.size(); ++i) tutorial->_texts[i]->SetActive(false);
    // The button belongs to the texts panel and not to a page, so it stays while pages are swapped
    // and disappears together with the whole panel.
    tutorial->_nextButton = &UiKit::TextButton(world, &texts, "Next", {0, -260}, {380, 100}, "Next");

    // The closing page is a sibling of the texts panel with a button of its own, so either can be
    // shown without the other.
    Entity& closing = UiKit::Element(world, &panel, "Find", {0, 0}, kPanelSize);
    tutorial->_findDescription = &closing;
    UiKit::Text(world, &closing, "Text", {0, 60}, {1050, 420}, "", 52, "TutorialFind");
    tutorial->_finishButton =
        &UiKit::TextButton(world, &closing, "Finish", {0, -260}, {380, 100}, "TutorialGo", kGreen);
    closing.SetActive(false);
    // Switched off last, which hides the shade, the card and both groups of pages at once. The
    // active flags set on the pages above are kept for when the panel is opened.
    panel.SetActive(false);
    selector._nibbet = tutorial;
}

// Same split of holder and panel as the hider's tutorial, but with a single page placed straight
// on the panel. There is no page list and no closing page, so the one button carries the closing
// text and colour while still being stored as _nextButton.
void BuildMonsterTutorial(World& world, Entity& root, TutorialSelector& selector) {
    Entity& holder = UiKit::Fill(world, &root, "MonsterTutorial");
    auto* tutorial = holder.AddComponent<GameplayMonsterTutorial>();
    Entity& panel = Shade(world, holder);
    tutorial->_tutorialPanel = &panel;
    UiKit::Panel(world, &panel, "Card", {0, 0}, kPanelSize);
    Page(world, panel, "Hunt", "TutorialMonster");
    tutorial->_nextButton =
        &UiKit::TextButton(world, &panel, "Next", {0, -260}, {380, 100}, "TutorialGo", kGreen);
    panel.SetActive(false);
    selector._monsters = tutorial;
}

// A short puff of dust; `ring` spreads it wider and higher for a landing jump.
std::shared_ptr<engine::ObjectTemplate> Effect(const char* name, FX_Type type, bool ring) {
    auto t = std::make_shared<engine::ObjectTemplate>(name);
    t->WithRoot<VFX>().WithRoot<engine::ParticleSystem>().Build([type, ring](Entity& e) {
        auto* particles = e.GetComponent<engine::ParticleSystem>();
        particles->duration = 0.15f;
        particles->startLifetime = ring ? 0.6f : 0.35f;
        // Speed times lifetime gives the reach before gravity acts: 1.6 * 0.6 = 0.96 units for the
        // ring against 0.6 * 0.35 = 0.21 for a step.
        particles->startSpeed = ring ? 1.6f : 0.6f;
        particles->startSize = ring ? 0.12f : 0.07f;
        particles->startColor =
            ring ? glm::vec4(0.92f, 0.9f, 0.85f, 0.8f) : glm::vec4(0.62f, 0.54f, 0.42f, 0.7f);
        particles->gravityModifier = 0.15f;
        // With no steady emission all particles come from the burst, 14 or 5 of them, which fits
        // under the limit of 32 set below.
        particles->emissionRate = 0.0f;
        particles->burstCount = ring ? 14 : 5;
        particles->maxParticles = 32;
        particles->shapeRadius = ring ? 0.25f : 0.08f;
        particles->stopAction = engine::ParticleStopAction::Disable;  // free for the pool once done
        auto* vfx = e.GetComponent<VFX>();
        vfx->fxType = type;
        // The reference is set inside the build step, so each instance points at its own particle
        // system and not at one shared through the template.
        vfx->particle = particles;
    });
    return t;
}

}  // namespace

// Makes a new template on each call; nothing is cached here.
std::shared_ptr<engine::ObjectTemplate> TutorialTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>(kTutorialKey);
    t->WithRoot<TutorialSelector>().Build([](Entity& root) {
        // The canvas and the root's rect have to be there before the holders, which are laid out
        // as children filling that rect.
        MakeCanvas(root);
        World& world = root.GetWorld();
        TutorialSelector& selector = *root.GetComponent<TutorialSelector>();
        BuildNibbetTutorial(world, root, selector);
        BuildMonsterTutorial(world, root, selector);
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> PathRendererTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>(kPathRendererKey);
    t->WithRoot<PathRenderer>().WithRoot<engine::LineRenderer>().Build([](Entity& e) {
        auto* line = e.GetComponent<engine::LineRenderer>();
        line->width = 0.08f;
        line->color = {1.0f, 0.85f, 0.2f, 0.9f};
        // Both components sit on the same root, and the path component draws through this
        // reference, so it is set here and not searched for later.
        e.GetComponent<PathRenderer>()->_lineRenderer = line;
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> StepEffectTemplate() {
    return Effect("StepFx", FX_Type::Step, false);
}
std::shared_ptr<engine::ObjectTemplate> JumpEffectTemplate() { return Effect("JumpFx", FX_Type::Jump, true); }

FxPooler& BuildFxPooler(engine::Entity& parent) {
    Entity* e = parent.GetWorld().CreateEntity("FxPooler", &parent);
    // Effects are placed by local position, so the pool sits at the world origin.
    e->Transform().SetPosition(glm::vec3(0.0f));
    // glm's quaternion takes w first, so this is no rotation. Position and rotation are set after
    // parenting, which cancels whatever pose the parent has at this moment.
    e->Transform().SetRotation(glm::quat(1, 0, 0, 0));
    auto* pooler = e->AddComponent<FxPooler>();
    // One entry per effect type, pairing the type with the template that carries the same type in
    // its VFX component. A new effect needs both to agree.
    pooler->_vfxList = {{FX_Type::Step, StepEffectTemplate()}, {FX_Type::Jump, JumpEffectTemplate()}};
    return *pooler;
}

// The builder functions are registered, not finished templates. The step and jump effects have no
// key here and are reached through the pool alone.
void Register(engine::AssetDatabase& assets) {
    assets.Register<engine::ObjectTemplate>(PrefabDatabaseAsset::TemplateAssetKey(kTutorialKey),
                                            TutorialTemplate);
    assets.Register<engine::ObjectTemplate>(PrefabDatabaseAsset::TemplateAssetKey(kPathRendererKey),
                                            PathRendererTemplate);
}

// The pool becomes a child of the composition root. Each call builds another pool and replaces the
// reference, so one call per root is enough.
void WireEntryPoint(EntryPoint& root) { root._fxPooler = &BuildFxPooler(root.GetEntity()); }

}  // namespace PeripheryTemplates
