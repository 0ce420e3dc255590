#pragma once
// A choice of one text from a list. Its caption label shows the chosen option; a click opens the
// list of options below it (above it when there is no room below), one button per option, drawn
// over the rest of its canvas (so does submitting it while selected; the chosen option is marked
// first-selected, so navigation goes on from it). Clicking an option chooses it and closes the list; a click
// anywhere else closes the list and chooses nothing (a screen-wide blocker beneath the list takes it).
//
// The value is the index of the chosen option, always within the list (0 for an empty list).
// onValueChanged is raised only when the value really changes; SetValueWithoutNotify changes it
// silently. The list is built when opened and destroyed when closed, when the dropdown is hidden,
// and with the dropdown; its look comes from `listStyle`.
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button;
class Label;

struct DropdownListStyle {
    float itemHeight = 60.0f;  // canvas units
    float fontSize = 32.0f;
    Color listColor{0.12f, 0.12f, 0.16f, 1.0f};
    Color itemColor{0.22f, 0.22f, 0.28f, 1.0f};
    Color chosenItemColor{0.36f, 0.46f, 0.70f, 1.0f};
    Color textColor{1.0f};
};

class Dropdown : public Selectable, public PointerClickHandler {
public:
    BoundEvent<int> onValueChanged;
    DropdownListStyle listStyle;

    const std::vector<std::string>& Options() const { return options_; }
    // Replaces the options; the value is brought into the new list silently. An open list closes.
    void SetOptions(std::vector<std::string> options);

    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    Label* CaptionText() const { return caption_.Get(); }
    void SetCaptionText(Label* caption);

    bool IsExpanded() const { return list_.Get() != nullptr; }
    // Opens the list (when interactable, under a canvas and not open yet) / closes it.
    void Show();
    void Hide();
    // The open list's option buttons, top to bottom; empty while closed.
    std::vector<Button*> Items() const;

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    void Set(int value, bool notify);
    void Choose(int index);
    void RefreshCaption();

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Label> caption_;
    Ref<Entity> blocker_;
    Ref<Entity> list_;
    std::vector<Ref<Button>> items_;
};

}  // namespace engine
