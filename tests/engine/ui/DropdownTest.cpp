// The dropdown: its value kept in the option list, and the list opened, chosen from and closed
// through the event system.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"

using engine::Dropdown;

namespace {

class DropdownTest : public testing_support::UiFixture {
protected:
    engine::EventSystem* events = MakeEventSystem();
    engine::Canvas* canvas = MakeCanvas();
    std::vector<int> changes;

    // A dropdown 300x60 whose lower-left corner is at `min`, with a caption and three options.
    Dropdown* MakeDropdown(glm::vec2 min) {
        engine::RectTransform* rect = MakeRect(canvas->GetEntity(), min, {300, 60}, "Track");
        rect->GetEntity().AddComponent<engine::Image>();
        auto* dropdown = rect->GetEntity().AddComponent<Dropdown>();
        auto* caption = MakeRect(rect->GetEntity(), {0, 0}, {300, 60}, "Caption")
                            ->GetEntity()
                            .AddComponent<engine::Label>();
        dropdown->SetCaptionText(caption);
        dropdown->SetOptions({"Sunny", "Creepy", "Calm"});
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        return dropdown;
    }
    std::vector<std::string> ItemTexts(const Dropdown& d) {
        std::vector<std::string> out;
        for (engine::Button* item : d.Items())
            out.push_back(item->GetEntity().GetComponentInChildren<engine::Label>()->Text());
        return out;
    }
};

TEST_F(DropdownTest, TheValueStaysWithinTheOptionsAndOnlyRealChangesAreReported) {
    Dropdown* d = MakeDropdown({100, 500});
    for (int set : {2, 2, 9, -4, 0}) d->SetValue(set);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    EXPECT_EQ(d->CaptionText()->Text(), "Sunny");
    d->SetValueWithoutNotify(1);
    EXPECT_EQ(d->CaptionText()->Text(), "Creepy");
    d->SetOptions({"Only"});  // brought into the shorter list silently
    EXPECT_EQ(d->Value(), 0);
    EXPECT_EQ(d->CaptionText()->Text(), "Only");
    d->SetOptions({});
    d->SetValue(3);
    EXPECT_EQ(d->Value(), 0);
    EXPECT_EQ(d->CaptionText()->Text(), "");
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(DropdownTest, AClickOpensTheListAndAClickOnAnOptionChoosesItAndCloses) {
    Dropdown* d = MakeDropdown({100, 500});
    Tap(*events, CentreOf(*d));
    ASSERT_TRUE(d->IsExpanded());
    EXPECT_EQ(ItemTexts(*d), (std::vector<std::string>{"Sunny", "Creepy", "Calm"}));
    // The list hangs below the dropdown, as wide as it, one item height per option.
    const engine::Button* last = d->Items().back();
    EXPECT_NEAR(CentreOf(*d->Items().front()).y, 500 - 30, 1e-3f);
    EXPECT_NEAR(CentreOf(*last).y, 500 - 150, 1e-3f);
    EXPECT_NEAR(CentreOf(*last).x, 250, 1e-3f);

    Tap(*events, CentreOf(*d->Items()[2]));
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 2);
    EXPECT_EQ(d->CaptionText()->Text(), "Calm");
    // Closed at once: a second tap in the same frame where the item was reaches what lies beneath.
    Tap(*events, {250, 350});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{2});
    Step();
    EXPECT_EQ(world->FindEntity("Track List"), nullptr);
}

TEST_F(DropdownTest, AClickBesideTheListClosesItAndChoosesNothing) {
    Dropdown* d = MakeDropdown({100, 500});
    engine::Button* beneath = MakeButton(canvas->GetEntity(), {1000, 0}, {200, 200}, "Beneath");
    int presses = 0;
    beneath->onClick.AddListener([&] { ++presses; });
    Tap(*events, CentreOf(*d));
    Tap(*events, CentreOf(*beneath));
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(presses, 0);  // the blocker took it
    Tap(*events, CentreOf(*beneath));
    EXPECT_EQ(presses, 1);
    // Tapping the dropdown itself while it is open closes it too.
    Tap(*events, CentreOf(*d));
    Tap(*events, CentreOf(*d));
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, NearTheBottomTheListOpensUpwardsAndHidingTheDropdownClosesIt) {
    Dropdown* d = MakeDropdown({100, 50});
    d->SetValue(1);
    Tap(*events, CentreOf(*d));
    ASSERT_TRUE(d->IsExpanded());
    EXPECT_NEAR(CentreOf(*d->Items().back()).y, 110 + 30, 1e-3f);
    EXPECT_NEAR(CentreOf(*d->Items().front()).y, 110 + 150, 1e-3f);
    // The chosen option is marked.
    EXPECT_EQ(d->Items()[1]->GetEntity().GetComponent<engine::Image>()->GetColor(),
              d->listStyle.chosenItemColor);
    d->GetEntity().SetActive(false);
    EXPECT_FALSE(d->IsExpanded());
    Step();
    EXPECT_EQ(world->FindEntity("Track List"), nullptr);
    EXPECT_EQ(world->FindEntity("Track Blocker"), nullptr);
    // A dropdown that is not interactable does not open.
    d->GetEntity().SetActive(true);
    d->SetInteractable(false);
    Tap(*events, CentreOf(*d));
    EXPECT_FALSE(d->IsExpanded());
}

}  // namespace
