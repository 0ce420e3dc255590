#include "engine/services/OverlayPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
constexpr int kOverlaySortOrder = 10000;

RectTransform* Place(Entity* e, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                     glm::vec2 size) {
    auto* rt = e->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}
Label* AddLabel(World& world, Entity* parent, const char* name, glm::vec2 position, glm::vec2 size,
                float fontSize) {
    Entity* e = world.CreateEntity(name, parent);
    Place(e, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* label = e->AddComponent<Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAlignment::MiddleCenter);
    return label;
}
}  // namespace

OverlayPanel OverlayPanel::Build(World& world, const std::string& name, PanelPlace place,
                                 const std::string& buttonText, const std::string& secondButtonText) {
    const bool modal = place == PanelPlace::Center;
    OverlayPanel panel;
    Entity* root = world.CreateEntity(name);
    world.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortOrder(kOverlaySortOrder);
    canvas->SetScaleMode(CanvasScaleMode::Expand);  // the whole panel on any window shape
    panel.root = root;

    if (modal) {
        Entity* dim = world.CreateEntity("Dim", root);
        Place(dim, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        dim->AddComponent<Image>()->SetColor({0, 0, 0, 0.75f});
    }
    Entity* box = world.CreateEntity("Box", root);
    const glm::vec2 boxSize = modal ? glm::vec2(900, 520) : glm::vec2(900, 160);
    if (place == PanelPlace::Center) Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, boxSize);
    if (place == PanelPlace::Top) Place(box, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -100}, boxSize);
    if (place == PanelPlace::Bottom) Place(box, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 100}, boxSize);
    auto* boxImage = box->AddComponent<Image>();
    boxImage->SetColor({0.12f, 0.14f, 0.2f, 0.95f});
    boxImage->SetRaycastTarget(modal);

    panel.title =
        AddLabel(world, box, "Title", {0, modal ? 180.0f : 40.0f}, {860, 80}, modal ? 54.0f : 40.0f);
    panel.body = AddLabel(world, box, "Body", {0, modal ? 30.0f : -30.0f}, {860, 160}, modal ? 38.0f : 30.0f);
    auto addButton = [&](const std::string& text, float x, Ref<Button>& button, Ref<Label>& label) {
        Entity* b = world.CreateEntity("Button", box);
        Place(b, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -170}, {360, 110});
        b->AddComponent<Image>()->SetColor({0.95f, 0.75f, 0.2f, 1});
        button = b->AddComponent<Button>();
        label = AddLabel(world, b, "Text", {0, 0}, {340, 100}, 40.0f);
        label->SetText(text);
        label->SetColor({0.1f, 0.1f, 0.1f, 1});
    };
    const bool two = !secondButtonText.empty();
    if (!buttonText.empty()) addButton(buttonText, two ? -200.0f : 0.0f, panel.button, panel.buttonLabel);
    if (two) addButton(secondButtonText, 200.0f, panel.secondButton, panel.secondButtonLabel);
    return panel;
}

void OverlayPanel::Close() {
    if (Entity* e = root.Get()) e->GetWorld().Destroy(e);
    root.Reset();
}

}  // namespace engine
