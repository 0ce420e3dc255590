// The text input: focus on click, typed UTF-8 within the character limit, editing keys and the
// end of an edit.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"

using engine::EditKey;
using engine::TextInput;

namespace {

class TextInputTest : public testing_support::UiFixture {
protected:
    engine::EventSystem* events = MakeEventSystem();
    engine::Canvas* canvas = MakeCanvas();
    std::vector<std::string> log;

    TextInput* MakeInput(const char* name, glm::vec2 min) {
        engine::RectTransform* rect = MakeRect(canvas->GetEntity(), min, {400, 60}, name);
        rect->GetEntity().AddComponent<engine::Image>();
        auto* input = rect->GetEntity().AddComponent<TextInput>();
        input->SetTextComponent(MakeRect(rect->GetEntity(), {0, 0}, {400, 60}, "Text")
                                    ->GetEntity()
                                    .AddComponent<engine::Label>());
        input->SetPlaceholder(MakeRect(rect->GetEntity(), {0, 0}, {400, 60}, "Hint")
                                  ->GetEntity()
                                  .AddComponent<engine::Label>());
        input->onValueChanged.AddListener([this](const std::string& t) { log.push_back("changed " + t); });
        input->onEndEdit.AddListener([this](const std::string& t) { log.push_back("end " + t); });
        return input;
    }
};

TEST_F(TextInputTest, AClickFocusesItAndTypedTextArrivesWithinTheLimit) {
    TextInput* nick = MakeInput("Nick", {0, 0});
    nick->SetCharacterLimit(6);
    events->TypeText("ignored");  // not focused yet
    EXPECT_TRUE(nick->Text().empty());
    EXPECT_TRUE(nick->Placeholder()->Enabled());
    Tap(*events, CentreOf(*nick));
    EXPECT_TRUE(nick->IsFocused());
    EXPECT_TRUE(events->WantsTextInput());
    events->TypeText("Bö");
    events->TypeText("rk\n\t\x01");  // control characters are dropped
    events->TypeText("üşÿ!");        // only two more fit
    EXPECT_EQ(nick->Text(), "Börküş");
    EXPECT_EQ(nick->TextComponent()->Text(), "Börküş");
    EXPECT_FALSE(nick->Placeholder()->Enabled());
    events->PressEditKey(EditKey::Backspace);  // one character, two bytes
    events->TypeText("\xff\xfe");              // malformed bytes: nothing
    events->PressEditKey(EditKey::Submit);
    EXPECT_FALSE(nick->IsFocused());
    events->TypeText("late");
    EXPECT_EQ(log, (std::vector<std::string>{"changed Bö", "changed Börk", "changed Börküş", "changed Börkü",
                                             "end Börkü"}));
}

TEST_F(TextInputTest, EscapePutsBackTheTextAndEveryWayOutEndsTheEditOnce) {
    TextInput* room = MakeInput("Room", {0, 0});
    TextInput* other = MakeInput("Other", {0, 200});
    room->SetTextWithoutNotify("Hall");
    Tap(*events, CentreOf(*room));
    events->TypeText("s");
    events->PressEditKey(EditKey::Cancel);
    EXPECT_EQ(room->Text(), "Hall");
    // Focus moving to another field, a press elsewhere, and hiding the field each end it.
    Tap(*events, CentreOf(*room));
    Tap(*events, CentreOf(*other));
    EXPECT_TRUE(other->IsFocused());
    events->PointerDown(0, {1500, 900});
    events->PointerUp(0, {1500, 900});
    Tap(*events, CentreOf(*room));
    room->GetEntity().SetActive(false);
    EXPECT_FALSE(events->WantsTextInput());
    EXPECT_EQ(log, (std::vector<std::string>{"changed Halls", "changed Hall", "end Hall", "end Hall", "end ",
                                             "end Hall"}));
    // A field that is not interactable takes neither focus nor text; a set text is cleaned and cut too.
    log.clear();
    other->SetInteractable(false);
    Tap(*events, CentreOf(*other));
    EXPECT_FALSE(other->IsFocused());
    other->SetCharacterLimit(3);
    other->SetText(
        "a\x7f"
        "bcdef");
    EXPECT_EQ(other->Text(), "abc");
}

}  // namespace
