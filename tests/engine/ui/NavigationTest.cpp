// Moving and pressing the event system's selection without a pointer, over a small panel of two
// rows:   A  B  C      (centres (200,650) (500,650) (800,650))
//         D  E   F     (centres (200,350) (500,350) (750,350))
#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using engine::Button;
using engine::EventSystem;
using engine::Selectable;

namespace {

const glm::vec2 kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

class NavigationTest : public testing_support::UiFixture {
protected:
    EventSystem* events = MakeEventSystem();
    engine::Canvas* canvas = MakeCanvas();
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;

    NavigationTest() {
        const std::pair<const char*, glm::vec2> layout[] = {{"A", {100, 600}}, {"B", {400, 600}},
                                                            {"C", {700, 600}}, {"D", {100, 300}},
                                                            {"E", {400, 300}}, {"F", {650, 300}}};
        for (const auto& [name, at] : layout) Add(canvas->GetEntity(), name, at);
    }
    Button* Add(engine::Entity& parent, const std::string& name, glm::vec2 at) {
        Button* b = MakeButton(parent, at, {200, 100}, name.c_str());
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        buttons[name] = b;
        return b;
    }
    std::string SelectedName() const {
        const Selectable* s = events->Selected();
        return s ? s->Name() : "none";
    }
};

TEST_F(NavigationTest, AStepGoesToTheNearestReachableNeighbourAheadAndStopsAtTheEdge) {
    enum class E { Shown, Disabled, Hidden };
    struct Case {
        const char* from;
        glm::vec2 direction;
        E e;
        const char* to;
    };
    const Case cases[] = {
        {"A", kRight, E::Shown, "B"},
        {"B", kRight, E::Shown, "C"},
        {"C", kRight, E::Shown, "C"},
        {"A", kDown, E::Shown, "D"},
        {"D", kUp, E::Shown, "A"},
        {"A", kUp, E::Shown, "A"},
        {"A", kLeft, E::Shown, "A"},
        {"B", kDown, E::Shown, "E"},
        {"D", kRight, E::Shown, "E"},
        {"F", kLeft, E::Shown, "E"},
        {"C", kLeft, E::Shown, "B"},
        {"F", kUp, E::Shown, "C"},
        {"B", kDown, E::Disabled, "F"},
        {"D", kRight, E::Disabled, "F"},
        {"F", kLeft, E::Disabled, "D"},
        {"B", kDown, E::Hidden, "F"},
        {"D", kRight, E::Hidden, "F"},
        // The larger axis of a slanted push decides.
        {"A", {0.9f, -0.3f}, E::Shown, "B"},
        {"A", {0.3f, -0.9f}, E::Shown, "D"},
    };
    for (const Case& c : cases) {
        buttons["E"]->SetInteractable(c.e != E::Disabled);
        buttons["E"]->GetEntity().SetActive(c.e != E::Hidden);
        events->SetSelected(buttons[c.from]);
        events->Navigate(c.direction);
        EXPECT_EQ(SelectedName(), c.to) << c.from << " (" << c.direction.x << "," << c.direction.y << ")";
    }
    EXPECT_TRUE(clicks.empty());  // moving presses nothing
}

TEST_F(NavigationTest, APanelOnTopKeepsTheSelectionToItself) {
    // A shade over the upper half, with one button of its own.
    engine::Entity& shade = MakeRect(canvas->GetEntity(), {0, 540}, {1920, 540}, "Shade")->GetEntity();
    shade.AddComponent<engine::Image>();
    Add(shade, "P", {1000, 0});

    events->Navigate(kDown);  // nothing selected yet: only selects, on the panel drawn on top
    EXPECT_EQ(SelectedName(), "P");
    events->SetSelected(buttons["D"]);
    events->Navigate(kUp);  // A lies under the shade
    EXPECT_EQ(SelectedName(), "D");
    events->SetSelected(buttons["A"]);  // covered: counts as no selection
    EXPECT_EQ(SelectedName(), "none");
    events->Submit();
    EXPECT_TRUE(clicks.empty());

    // A shade over everything keeps the selection on it whichever way it goes.
    engine::RectTransform* rect = shade.GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({1920, 1080});
    Add(shade, "Q", {1000, 800});
    events->SetSelected(buttons["P"]);
    for (const glm::vec2 d : {kLeft, kDown, kUp, kUp, kRight, kDown, kDown, kLeft}) {
        events->Navigate(d);
        EXPECT_TRUE(SelectedName() == "P" || SelectedName() == "Q") << SelectedName();
    }
}

TEST_F(NavigationTest, TheFirstSelectionIsTheMarkedOneElseTheUpperLeftOne) {
    for (const glm::vec2 start : {kRight, kDown}) {
        events->SetSelected(nullptr);
        events->Navigate(start);
        EXPECT_EQ(SelectedName(), "A");
    }
    buttons["A"]->SetInteractable(false);
    events->SetSelected(nullptr);
    events->Submit();
    EXPECT_EQ(SelectedName(), "B");

    buttons["F"]->SetFirstSelected(true);
    events->SetSelected(nullptr);
    events->Submit();
    EXPECT_EQ(SelectedName(), "F");
    EXPECT_TRUE(clicks.empty());  // the Submit that selects presses nothing

    // A direction that is no direction neither selects nor moves.
    events->SetSelected(nullptr);
    events->Navigate({0, 0});
    events->Navigate({std::nanf(""), 1});
    EXPECT_EQ(SelectedName(), "none");
}

TEST_F(NavigationTest, SubmitPressesTheSelectedOnceAndClosingAPanelReturnsToItsOpener) {
    engine::Entity& panel = MakeRect(canvas->GetEntity(), {0, 0}, {1920, 1080}, "Panel")->GetEntity();
    panel.AddComponent<engine::Image>();
    Button* close = Add(panel, "Close", {860, 500});
    panel.SetActive(false);
    buttons["B"]->onClick.AddListener([&panel] { panel.SetActive(true); });
    close->onClick.AddListener([&panel] { panel.SetActive(false); });

    events->SetSelected(buttons["B"]);
    events->Submit();
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    EXPECT_EQ(SelectedName(), "none");  // B lies under the panel now
    events->Submit();                   // selects on the panel
    events->Submit();                   // closes it
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "Close"}));
    events->Navigate(kLeft);  // the selection went with the panel: back to the button that opened it
    EXPECT_EQ(SelectedName(), "B");

    // A panel whose button is marked first takes the selection there as the press opens it.
    close->SetFirstSelected(true);
    events->Submit();
    EXPECT_EQ(SelectedName(), "Close");
    events->Submit();
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "Close", "B", "Close"}));
    events->Navigate(kLeft);
    EXPECT_EQ(SelectedName(), "B");
    events->Navigate(kLeft);
    EXPECT_EQ(SelectedName(), "A");

    // A disabled selection presses nothing and counts as gone.
    buttons["A"]->SetInteractable(false);
    events->Submit();
    EXPECT_EQ(clicks.size(), 4u);
    EXPECT_NE(SelectedName(), "A");
}

TEST_F(NavigationTest, ADestroyedSelectionIsDroppedSafely) {
    events->SetSelected(buttons["B"]);
    events->Navigate(kDown);
    ASSERT_EQ(SelectedName(), "E");
    engine::Destroy(&buttons["E"]->GetEntity());
    Step();
    EXPECT_EQ(SelectedName(), "none");
    events->Submit();  // selects anew; the gone one is never touched
    EXPECT_EQ(SelectedName(), "A");
    EXPECT_TRUE(clicks.empty());
    events->Submit();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(NavigationTest, ThePointerStillWorksAndHidesTheSelectionUntilNavigationResumes) {
    events->Navigate(kRight);
    EXPECT_TRUE(events->NavigationShown());
    Tap(*events, CentreOf(*buttons["C"]));
    EXPECT_EQ(clicks, std::vector<std::string>{"C"});
    EXPECT_FALSE(events->NavigationShown());
    // The pressed button became the selection, so the pad goes on from there.
    events->Navigate(kDown);
    EXPECT_TRUE(events->NavigationShown());
    EXPECT_EQ(SelectedName(), "F");
    // A press on nothing keeps the selection but hides it.
    Tap(*events, {1800, 100});
    EXPECT_FALSE(events->NavigationShown());
    EXPECT_EQ(SelectedName(), "F");
    EXPECT_EQ(clicks, std::vector<std::string>{"C"});
}

TEST_F(NavigationTest, TogglesFlipSlidersTakeSidewaysStepsAndDropdownsChooseFromTheirList) {
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) buttons[name]->GetEntity().SetActive(false);
    engine::Entity& root = canvas->GetEntity();

    auto* toggle =
        MakeRect(root, {100, 800}, {100, 100}, "Toggle")->GetEntity().AddComponent<engine::Toggle>();
    toggle->GetEntity().AddComponent<engine::Image>();
    events->SetSelected(toggle);
    events->Submit();
    EXPECT_TRUE(toggle->IsOn());
    events->Submit();
    EXPECT_FALSE(toggle->IsOn());

    engine::Entity& sliderEntity = MakeRect(root, {100, 500}, {400, 50}, "Slider")->GetEntity();
    sliderEntity.AddComponent<engine::Image>();
    auto* slider = sliderEntity.AddComponent<engine::Slider>();
    slider->SetMaxValue(10.0f);
    slider->SetValue(5.0f);
    events->SetSelected(slider);
    events->Navigate(kRight);
    EXPECT_FLOAT_EQ(slider->Value(), 6.0f);
    events->Navigate(kLeft);
    events->Navigate(kLeft);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    EXPECT_EQ(SelectedName(), "Slider");
    events->Navigate(kUp);  // up and down still move the selection
    EXPECT_EQ(SelectedName(), "Toggle");

    engine::Entity& dropEntity = MakeRect(root, {100, 300}, {400, 80}, "Dropdown")->GetEntity();
    dropEntity.AddComponent<engine::Image>();
    auto* dropdown = dropEntity.AddComponent<engine::Dropdown>();
    dropdown->SetOptions({"one", "two", "three"});
    dropdown->SetValue(1);
    events->SetSelected(dropdown);
    events->Submit();
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->Items().size(), 3u);
    EXPECT_EQ(events->Selected(), dropdown->Items()[1]);  // the list opens at the chosen option
    events->Navigate(kDown);
    EXPECT_EQ(events->Selected(), dropdown->Items()[2]);
    events->Submit();
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_FALSE(dropdown->IsExpanded());
    Step();                   // the closed list is destroyed
    events->Navigate(kDown);  // back on the dropdown the list came from
    EXPECT_EQ(SelectedName(), "Dropdown");
}

}  // namespace
