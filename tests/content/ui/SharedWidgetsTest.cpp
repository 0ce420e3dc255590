// The shared widgets as content builds them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/ui/SharedWidgets.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/widgets/MultyplySlider.h"
#include "game/widgets/NoThanksButton.h"
#include "game/widgets/SettingsView.h"
#include "game/widgets/UiDropDown.h"
#include "game/widgets/UiSlider.h"
#include "support/GameFixture.h"

namespace {

// Gives each test a fresh canvas entity to serve as parent for the widgets it builds.
class SharedWidgetsContent : public testing_support::GameFixture {
protected:
    engine::Entity* canvas = nullptr;
    void SetUp() override {
        canvas = world->CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
};

TEST_F(SharedWidgetsContent, TheMultiplierSwingsOnAPausedScreenOnlyOnceStartedAndFreezesWhenStopped) {
    MultyplySlider& multiplier = SharedWidgets::BuildMultiplierSlider(*world, canvas, {0, 0});
    world->SetTimeScale(0.0f);
    std::vector<float> values;
    Steps(30);
    EXPECT_FLOAT_EQ(multiplier._slider->Value(), 0.0f);  // not started: still

    // Construct both hands over the listener and starts the swing; until then the slider stays at
    // 0 even though real time passes.
    multiplier.Construct([&](float v) { values.push_back(v); });
    Steps(120);  // one whole swing in real time
    // With 120 steps, more than 60 values means the listener hears the slider as it moves, not
    // just at the ends.
    ASSERT_GT(values.size(), 60u);
    // Both extremes start at 0, the resting value, so each has to be reached by a reported value.
    // The tolerance of 0.1 allows for steps that do not land exactly on the turning points.
    float lo = 0, hi = 0;
    for (float v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_NEAR(hi, SharedWidgets::kSwing, 0.1f);
    EXPECT_NEAR(lo, -SharedWidgets::kSwing, 0.1f);

    // Stopping must silence the listener as well as hold the slider, so both the value and the
    // number of reports are compared after 30 more steps.
    multiplier.StopSlider();
    const float frozen = multiplier._slider->Value();
    const std::size_t heard = values.size();
    Steps(30);
    EXPECT_EQ(multiplier._slider->Value(), frozen);
    EXPECT_EQ(values.size(), heard);
}

TEST_F(SharedWidgetsContent, TheSettingsPanelAndDeclineButtonAreWired) {
    SettingsView& view = SharedWidgets::BuildSettingsPanel(*world, canvas);
    ASSERT_TRUE(view._music && view._sounds && view._sensitivity && view._musicDropDown);
    EXPECT_TRUE(view._music->HasWidget() && view._sounds->HasWidget() && view._sensitivity->HasWidget());
    EXPECT_TRUE(view._musicDropDown->HasWidget());
    EXPECT_GE(view._musicDropDown->_dropdown->Options().size(), 1u);

    NoThanksButton& decline = SharedWidgets::BuildNoThanksButton(*world, canvas, {0, -200});
    ASSERT_TRUE(decline._button && decline._text);
    // One step lets the button apply its locked look before it is checked.
    Step();
    EXPECT_FALSE(decline._button->Interactable());
    EXPECT_EQ(decline._button->TargetGraphic()->Tint().a, 0.0f);  // no empty box while locked
    world->SetTimeScale(0.0f);  // as on a result screen: it unlocks on real time
    // Three seconds at 60 steps each, plus five steps of margin for the unlock.
    Steps(3 * 60 + 5);
    EXPECT_TRUE(decline._button->Interactable());
    EXPECT_TRUE(decline._text->Enabled());
    EXPECT_EQ(decline._button->TargetGraphic()->Tint().a, 1.0f);
}

}  // namespace
