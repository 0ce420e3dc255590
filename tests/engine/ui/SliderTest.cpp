// The slider: a value kept in its range, changes reported only when real, and the value set by
// pressing and dragging along it through the event system.
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

using engine::Slider;

namespace {

class SliderTest : public testing_support::UiFixture {
protected:
    engine::EventSystem* events = MakeEventSystem();
    engine::Canvas* canvas = MakeCanvas();
    std::vector<float> changes;

    // A slider 400 wide at x 100..500, y 100..140, whose handle moves in an area inset by 20 each side
    // (x 120..480) and whose fill spans its whole rectangle.
    Slider* MakeSlider() {
        engine::RectTransform* rect = MakeRect(canvas->GetEntity(), {100, 100}, {400, 40}, "Slider");
        rect->GetEntity().AddComponent<engine::Image>();
        auto* slider = rect->GetEntity().AddComponent<Slider>();
        engine::RectTransform* fill = MakeRect(rect->GetEntity(), {0, 0}, {0, 0}, "Fill");
        fill->SetAnchors({0, 0}, {1, 1});
        slider->SetFillRect(fill);
        engine::RectTransform* area = MakeRect(rect->GetEntity(), {0, 0}, {-40, 0}, "Handle Slide Area");
        area->SetAnchors({0, 0}, {1, 1});
        area->SetPivot({0.5f, 0.5f});
        engine::RectTransform* handle = MakeRect(area->GetEntity(), {0, 0}, {20, 0}, "Handle");
        handle->SetAnchors({0, 0}, {0, 1});
        handle->SetPivot({0.5f, 0.5f});
        handle->GetEntity().AddComponent<engine::Image>();
        slider->SetHandleRect(handle);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return slider;
    }
};

TEST_F(SliderTest, TheValueStaysInRangeAndChangesAreReportedOnlyWhenReal) {
    Slider* slider = MakeSlider();
    slider->SetMinValue(-3);
    slider->SetMaxValue(3);
    EXPECT_TRUE(changes.empty());  // 0 lies in the new range
    struct Step {
        float set;
        float value;
        bool reported;
    };
    const Step steps[] = {{1.5f, 1.5f, true}, {1.5f, 1.5f, false}, {7, 3, true},     {3, 3, false},
                          {-9, -3, true},     {-3, -3, false},     {NAN, -3, false}, {INFINITY, 3, true}};
    for (const Step& s : steps) {
        changes.clear();
        slider->SetValue(s.set);
        EXPECT_EQ(slider->Value(), s.value) << s.set;
        EXPECT_EQ(changes.size(), s.reported ? 1u : 0u) << s.set;
    }
    // Silent changes, then a range and rounding that move the value, which is reported.
    changes.clear();
    slider->SetValueWithoutNotify(2.5f);
    EXPECT_EQ(slider->Value(), 2.5f);
    slider->SetWholeNumbers(true);  // 2.5 rounds half to even
    slider->SetMaxValue(1);
    EXPECT_EQ(changes, (std::vector<float>{2, 1}));
    slider->SetValue(0.4f);
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.75f);
    // A maximum below the minimum leaves only the minimum.
    slider->SetMinValue(5);
    EXPECT_EQ(slider->Value(), 5.0f);
    EXPECT_EQ(slider->NormalizedValue(), 0.0f);
    slider->SetNormalizedValue(1.0f);
    EXPECT_EQ(slider->Value(), 5.0f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueUnderThePointerAndPlaceTheParts) {
    Slider* slider = MakeSlider();
    slider->SetMinValue(0.1f);
    slider->SetMaxValue(3.1f);
    changes.clear();
    const float y = 120;
    events->PointerDown(0, {300, y});  // the middle of the slide area
    EXPECT_NEAR(slider->Value(), 1.6f, 1e-4f);
    EXPECT_EQ(slider->CurrentState(), engine::SelectionState::Pressed);
    events->PointerMove(0, {210, y});  // a quarter along
    EXPECT_NEAR(slider->Value(), 0.85f, 1e-4f);
    EXPECT_NEAR(slider->HandleRect()->ScreenRect()->Center().x, 210.0f, 1e-3f);
    EXPECT_NEAR(slider->FillRect()->ScreenRect()->max.x, 200.0f, 1e-3f);  // a quarter of the whole slider
    events->PointerMove(0, {900, 700});  // far past the right end, off the slider: still its drag
    EXPECT_NEAR(slider->Value(), 3.1f, 1e-4f);
    events->PointerUp(0, {-50, y});  // released past the left end
    EXPECT_NEAR(slider->Value(), 0.1f, 1e-4f);
    ASSERT_EQ(changes.size(), 4u);
    // Another pointer's drag elsewhere does not move it; a slider that is not interactable ignores presses.
    changes.clear();
    MakeRect(canvas->GetEntity(), {1000, 0}, {100, 100}, "Elsewhere")
        ->GetEntity()
        .AddComponent<engine::Image>();
    events->PointerDown(1, {1050, 50});
    events->PointerMove(1, {300, y});
    events->PointerUp(1, {300, y});
    slider->SetInteractable(false);
    events->PointerDown(0, {300, y});
    events->PointerMove(0, {400, y});
    events->PointerUp(0, {400, y});
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, ACollapsedSlideAreaLeavesTheValueAlone) {
    Slider* slider = MakeSlider();
    slider->SetValue(0.5f);
    slider->HandleRect()
        ->GetEntity()
        .Transform()
        .Parent()
        ->GetEntity()
        .GetComponent<engine::RectTransform>()
        ->SetSizeDelta({-400, 0});
    events->PointerDown(0, {300, 120});
    events->PointerMove(0, {350, 120});
    EXPECT_EQ(slider->Value(), 0.5f);
    EXPECT_FALSE(std::isnan(slider->Value()));
}

}  // namespace
