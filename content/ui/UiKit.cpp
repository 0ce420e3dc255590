/*
 * Builds the widgets of the game's screens from engine entities and components. Element and Fill
 * create an entity with a rect transform, and the other builders add images, labels and behaviour
 * on top of it. A composite widget creates its parts and then hands them to the component that
 * drives them, such as the slider or the toggle. Nothing is kept here between calls: the caller
 * gets a reference to the new entity or component and sets further values on it.
 */
#include "content/ui/UiKit.h"

#include "content/localization/Translations.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace UiKit {

// An existing rect transform is reused, but a canvas is added on each call, so call this once per
// entity.
void ScreenCanvas(engine::Entity& e, int sortOrder) {
    auto* rect = e.GetComponent<engine::RectTransform>();
    if (!rect) rect = e.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* canvas = e.AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution(kReference);
    canvas->SetScaleMode(engine::CanvasScaleMode::Expand);
    canvas->SetSortOrder(sortOrder);
}

// `e` must already have a rect transform, as those made by Element and Fill do. Both anchors
// become the same point, so the element keeps its own size however large the parent is. With
// anchor {1, 0.5} and at {-80, 0} it sits 80 units in from the middle of the parent's right edge.
engine::Entity& Pin(engine::Entity& e, glm::vec2 anchor, glm::vec2 at) {
    auto* rect = e.GetComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(at);
    return e;
}

engine::Entity& ScreenCanvas(engine::World& world, std::string name, int sortOrder) {
    engine::Entity* root = world.CreateEntity(std::move(name));
    ScreenCanvas(*root, sortOrder);
    return *root;
}

engine::Entity& Element(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                        glm::vec2 size) {
    engine::Entity* e = world.CreateEntity(std::move(name), parent);
    auto* rect = e->AddComponent<engine::RectTransform>();
    // Equal anchors make the size delta the element's full size; with anchors apart it would be
    // added to the parent's size.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return *e;
}

engine::Entity& Fill(engine::World& world, engine::Entity* parent, std::string name) {
    engine::Entity* e = world.CreateEntity(std::move(name), parent);
    auto* rect = e->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the rect equal to the parent's and
    // keep it so when the parent is resized.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return *e;
}

engine::Image& Panel(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                     glm::vec2 size, engine::Color color) {
    auto* image = Element(world, parent, std::move(name), at, size).AddComponent<engine::Image>();
    image->SetColor(color);
    return *image;
}

engine::Label& Text(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                    glm::vec2 size, std::string text, float fontSize, std::string_view translationKey) {
    auto* label = Element(world, parent, std::move(name), at, size).AddComponent<engine::Label>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAlignment::MiddleCenter);
    label->SetColor(kText);
    // Without a key the label simply keeps `text`, and the caller may change it freely.
    if (!translationKey.empty()) Translations::Localize(*label, translationKey);
    return *label;
}

// The image is added before the button because the button takes it as its target graphic. An empty
// key leaves the caption blank; the caller can then fill it through ButtonText.
engine::Button& TextButton(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                           glm::vec2 size, std::string_view translationKey, engine::Color color) {
    engine::Entity& e = Element(world, parent, std::move(name), at, size);
    auto* image = e.AddComponent<engine::Image>();
    image->SetColor(color);
    auto* button = e.AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // ButtonText finds the caption by this name, so the two have to change together.
    engine::Entity& caption = Fill(world, &e, "Text");
    auto* label = caption.AddComponent<engine::Label>();
    // The caption scales with the button: a height of 80 gives a font size of 40.
    label->SetFontSize(size.y * 0.5f);
    label->SetAlignment(engine::TextAlignment::MiddleCenter);
    label->SetColor(kText);
    if (!translationKey.empty()) Translations::Localize(*label, translationKey);
    return *button;
}

// Looks at direct children and takes the first one named "Text"; the result is null when there is
// none, so check it for buttons not made by TextButton.
engine::Label* ButtonText(const engine::Button& button) {
    for (engine::Transform* child : button.Transform().Children())
        if (child->GetEntity().Name() == "Text") return child->GetEntity().GetComponent<engine::Label>();
    return nullptr;
}

// The fill and the handle share one area that covers the track, and the slider is given their
// rects to move. `min` and `max` are passed on unchecked, so the caller keeps them in order.
engine::Slider& HorizontalSlider(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                                 glm::vec2 size, float min, float max) {
    engine::Entity& e = Element(world, parent, std::move(name), at, size);
    auto* track = e.AddComponent<engine::Image>();
    track->SetColor(kTrack);
    engine::Entity& area = Fill(world, &e, "Fill Area");
    engine::Entity& fill = Fill(world, &area, "Fill");
    fill.AddComponent<engine::Image>()->SetColor(kFill);
    engine::Entity& handle = Fill(world, &area, "Handle");
    auto* handleRect = handle.GetComponent<engine::RectTransform>();
    // Proportions follow the slider's height: for 40 this is {40, 24}.
    handleRect->SetSizeDelta({size.y, size.y * 0.6f});
    auto* handleImage = handle.AddComponent<engine::Image>();
    handleImage->SetColor(kText);
    auto* slider = e.AddComponent<engine::Slider>();
    // The handle, not the track, is the graphic that shows the slider's interaction state.
    slider->SetTargetGraphic(handleImage);
    slider->SetFillRect(fill.GetComponent<engine::RectTransform>());
    slider->SetHandleRect(handleRect);
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    return *slider;
}

engine::Dropdown& TextDropdown(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                               glm::vec2 size, std::vector<std::string> options) {
    engine::Entity& e = Element(world, parent, std::move(name), at, size);
    auto* image = e.AddComponent<engine::Image>();
    image->SetColor(kTrack);
    auto* dropdown = e.AddComponent<engine::Dropdown>();
    dropdown->SetTargetGraphic(image);
    engine::Entity& caption = Fill(world, &e, "Label");
    auto* label = caption.AddComponent<engine::Label>();
    label->SetFontSize(size.y * 0.5f);
    label->SetAlignment(engine::TextAlignment::MiddleCenter);
    label->SetColor(kText);
    dropdown->SetCaptionText(label);
    // Rows of the open list match the closed box: a height of 50 gives rows of 50 with font size
    // 25.
    dropdown->listStyle.itemHeight = size.y;
    dropdown->listStyle.fontSize = size.y * 0.5f;
    // Options come last, when the caption label is already in place to show the chosen one.
    dropdown->SetOptions(std::move(options));
    return *dropdown;
}

engine::TextInput& TextField(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                             glm::vec2 size, std::string_view hintKey, int characterLimit) {
    engine::Entity& e = Element(world, parent, std::move(name), at, size);
    auto* image = e.AddComponent<engine::Image>();
    image->SetColor(kTrack);
    auto* field = e.AddComponent<engine::TextInput>();
    field->SetTargetGraphic(image);
    // Both labels are centred in the field, so taking 24 off the width leaves a margin of 12 on
    // each side: 300 becomes 276.
    const glm::vec2 inner{size.x - 24.0f, size.y};
    engine::Label& hint = Text(world, &e, "Placeholder", {0, 0}, inner, "", size.y * 0.45f, hintKey);
    // Text made the label opaque and centred; the hint is dimmed and moved left so that it lines
    // up with the typed text.
    hint.SetColor({1.0f, 1.0f, 1.0f, 0.45f});
    hint.SetAlignment(engine::TextAlignment::MiddleLeft);
    engine::Label& text = Text(world, &e, "Text", {0, 0}, inner, "", size.y * 0.5f);
    text.SetAlignment(engine::TextAlignment::MiddleLeft);
    field->SetTextComponent(&text);
    field->SetPlaceholder(&hint);
    field->SetCharacterLimit(characterLimit);
    return *field;
}

engine::Toggle& CheckBox(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                         float size) {
    engine::Entity& e = Element(world, parent, std::move(name), at, {size, size});
    auto* box = e.AddComponent<engine::Image>();
    box->SetColor(kTrack);
    auto* toggle = e.AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(box);
    engine::Image& check = Panel(world, &e, "Checkmark", {0, 0}, {size * 0.6f, size * 0.6f}, kFill);
    // The mark lies over the box, so it must let clicks through to the toggle's own graphic.
    check.SetRaycastTarget(false);
    toggle->SetCheckGraphic(&check);
    return *toggle;
}

}  // namespace UiKit
