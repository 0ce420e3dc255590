// Toggles flipped by clicks, alone and in a group that keeps one on.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using engine::Toggle;
using engine::ToggleGroup;

namespace {

class ToggleTest : public testing_support::UiFixture {
protected:
    engine::EventSystem* events = MakeEventSystem();
    engine::Canvas* canvas = MakeCanvas();
    std::vector<std::string> changes;
    // Left edge of the next toggle. Toggles are 100 wide and placed 200 apart (0, 200, 400), so a
    // tap at the centre of one cannot land on another.
    float nextX = 0;

    Toggle* MakeToggle(const char* name) {
        engine::RectTransform* rect = MakeRect(canvas->GetEntity(), {nextX, 0}, {100, 100}, name);
        nextX += 200;
        rect->GetEntity().AddComponent<engine::Image>();
        auto* toggle = rect->GetEntity().AddComponent<Toggle>();
        // The mark covers 25..75 of the toggle's 100 on both axes, so the point Click taps, the
        // toggle's centre at 50, lies inside the mark too.
        auto* check = MakeRect(rect->GetEntity(), {25, 25}, {50, 50}, "Check")
                          ->GetEntity()
                          .AddComponent<engine::Image>();
        toggle->SetCheckGraphic(check);
        toggle->onValueChanged.AddListener(
            [this, toggle](bool on) { changes.push_back(toggle->Name() + (on ? " on" : " off")); });
        return toggle;
    }
    void Click(Toggle* t) { Tap(*events, CentreOf(*t)); }
};

TEST_F(ToggleTest, AClickFlipsItAndOnlyRealChangesAreReported) {
    Toggle* sound = MakeToggle("Sound");
    EXPECT_FALSE(sound->CheckGraphic()->Enabled());
    Click(sound);
    EXPECT_TRUE(sound->IsOn());
    EXPECT_TRUE(sound->CheckGraphic()->Enabled());
    sound->SetIsOn(true);  // already on
    Click(sound);
    // Turns it back on after the second click without a log entry, yet the check mark must still
    // follow the state.
    sound->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(sound->CheckGraphic()->Enabled());
    sound->SetInteractable(false);
    Click(sound);
    EXPECT_TRUE(sound->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Sound on", "Sound off"}));
}

TEST_F(ToggleTest, AGroupKeepsOneOnAndSwitchesTheOthersOff) {
    auto* group = world->CreateEntity("Group")->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A");
    Toggle* b = MakeToggle("B");
    Toggle* c = MakeToggle("C");
    // Both are set silently before they join, so the log holds only what the group causes.
    a->SetIsOnWithoutNotify(true);
    c->SetIsOnWithoutNotify(true);
    for (Toggle* t : {a, b}) t->SetGroup(group);
    c->SetGroup(group);  // joins while on: A goes off
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});
    Click(b);
    Click(b);  // the one that is on stays on
    // The order matters: the toggle going off reports before the one going on. C logs nothing on
    // joining, since its own value did not change.
    EXPECT_EQ(changes, (std::vector<std::string>{"A off", "C off", "B on"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});

    changes.clear();
    group->allowSwitchOff = true;
    Click(b);
    EXPECT_FALSE(group->AnyTogglesOn());
    a->SetIsOn(true);
    group->allowSwitchOff = false;
    // Clears even the last toggle that is on, although allowSwitchOff is false again, and A still
    // reports the change.
    group->SetAllTogglesOff();
    EXPECT_EQ(changes, (std::vector<std::string>{"B off", "A on", "A off"}));
    // A toggle that left the group is on its own again.
    a->SetGroup(nullptr);
    a->SetIsOn(true);
    // B is still a member, but its going on leaves A alone, and the group lists only B.
    b->SetIsOn(true);
    EXPECT_TRUE(a->IsOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
}

}  // namespace
