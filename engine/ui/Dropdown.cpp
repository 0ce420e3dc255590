/*
 * Runs a choice list that exists only while it is open. Show builds a blocker, a list and one
 * button per option under the canvas's entity. An item's click goes to Choose, which closes the
 * list and sets the value, while the blocker's click only closes it. Since these entities do not
 * hang below the dropdown, Hide has to remove them whenever the options change or the dropdown
 * goes away.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
RectTransform* Place(Entity& e, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                     glm::vec2 size) {
    auto* rect = e.AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}
}  // namespace

// An open list closes first, as its items hold indices into the old options. The value is then
// clamped again without notice: value 4 with three new options becomes 2.
void Dropdown::SetOptions(std::vector<std::string> options) {
    Hide();
    options_ = std::move(options);
    Set(value_, false);
}

void Dropdown::SetCaptionText(Label* caption) {
    caption_ = caption;
    RefreshCaption();
}

void Dropdown::Set(int value, bool notify) {
    // The size becomes an int before the subtraction, as an unsigned 0 - 1 would wrap. The inner
    // max keeps the upper bound at 0 for no options, since clamp needs low <= high.
    const int clamped = std::clamp(value, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshCaption();
    // Comes last, so listeners already see the new value and caption.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshCaption() {
    if (Label* caption = caption_.Get())
        caption->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

void Dropdown::OnPointerClick(const PointerEventData& /*data*/) { OnSubmit(); }

void Dropdown::OnSubmit() { Show(); }

void Dropdown::Show() {
    const RectTransform* own = GetEntity().GetComponent<RectTransform>();
    const Canvas* canvas = own ? own->GetCanvas() : nullptr;
    if (IsExpanded() || !IsInteractable() || !canvas) return;
    World& world = GetWorld();
    Entity& root = canvas->GetEntity();
    const Rect area = canvas->RootRect();
    const Rect at = own->CanvasRect();
    // The listeners sit on other entities, so they hold a Ref and test it instead of trusting a
    // bare pointer to the dropdown.
    const Ref<Dropdown> self = this;

    // The blocker covers the canvas beneath the list, so a click beside the list only closes it.
    Entity* blocker = world.CreateEntity(Name() + " Blocker", &root);
    Place(*blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    blocker->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    blocker->AddComponent<Button>()->onClick.AddListener(*this, [self] {
        if (self) self->Hide();
    });
    blocker_ = blocker;

    // The list hangs from the dropdown's lower edge, or stands on its upper edge when it would
    // leave the canvas at the bottom.
    const float height = listStyle.itemHeight * static_cast<float>(options_.size());
    // Heights grow upwards: with the lower edge at 100, the canvas bottom at 0 and five items of
    // 30, 100 - 150 is below 0, so the list goes above.
    const bool above = at.min.y - height < area.min.y;
    Entity* list = world.CreateEntity(Name() + " List", &root);
    // Both anchors are the canvas's lower left corner, so area.min is subtracted to make the
    // position an offset from it. Pivot y 0 lets the list grow up from its edge, 1 down.
    Place(*list, {0, 0}, {0, 0}, {0, above ? 0.0f : 1.0f},
          glm::vec2(at.min.x, above ? at.max.y : at.min.y) - area.min, {at.Width(), height});
    list->AddComponent<Image>()->SetColor(listStyle.listColor);
    list_ = list;

    items_.clear();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const int index = static_cast<int>(i);
        Entity* item = world.CreateEntity("Item " + std::to_string(i), list);
        // Anchored across the list's top edge, with no extra width: at height 30, item 2 sits at
        // -60.
        Place(*item, {0, 1}, {1, 1}, {0.5f, 1}, {0, -listStyle.itemHeight * static_cast<float>(i)},
              {0, listStyle.itemHeight});
        item->AddComponent<Image>()->SetColor(index == value_ ? listStyle.chosenItemColor
                                                              : listStyle.itemColor);
        auto* button = item->AddComponent<Button>();
        button->SetFirstSelected(index == value_);  // navigation opens the list at the chosen option
        button->onClick.AddListener(*this, [self, index] {
            if (self) self->Choose(index);
        });
        items_.emplace_back(button);
        Entity* text = world.CreateEntity("Text", item);
        Place(*text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* label = text->AddComponent<Label>();
        label->SetText(options_[i]);
        label->SetFontSize(listStyle.fontSize);
        label->SetColor(listStyle.textColor);
        label->SetAlignment(TextAlignment::MiddleCenter);
    }
}

void Dropdown::Hide() {
    // Hidden at once: the destroy waits for the end of the frame, and a closed list takes no press.
    for (Entity* e : {blocker_.Get(), list_.Get()}) {
        if (!e) continue;
        e->SetActive(false);
        Destroy(e);
    }
    // Dropping the references at once keeps a second Hide in the same frame from destroying the
    // entities again.
    blocker_.Reset();
    list_.Reset();
    items_.clear();
}

std::vector<Button*> Dropdown::Items() const {
    std::vector<Button*> out;
    for (const Ref<Button>& item : items_)
        if (item) out.push_back(item.Get());
    return out;
}

// Closes first, so that a list opened in response to the new value is not shut again.
void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::OnDeactivate() {
    Selectable::OnDeactivate();
    Hide();
}

void Dropdown::OnDestroyed() { Hide(); }

}  // namespace engine
