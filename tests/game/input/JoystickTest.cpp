// The on-screen joystick, pressed and dragged through the event system as a finger would: dead zone,
// rim, axes, knob travel, release, and the layouts that must never produce a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ControlsFixture.h"
#include "engine/core/Log.h"
#include "game/input/FixedJoystick.h"

using engine::PointerEventData;

namespace {

// Presses and drags a FixedJoystick and compares three results: the vectors its listener received,
// the direction it reports and the position of its knob. Sticks built by MakeJoystick write to one
// shared list, outputs, so tests clear it just before the part they measure. Most tests send
// pointers through the event system; those with a missing canvas or degenerate sizes call the
// handlers directly.
constexpr int kFinger = 0;

class JoystickTest : public input_testing::ControlsFixture {
protected:
    // The stick's area spans (100,100)-(500,500) on screen; its background (radius 100) is centred
    // on (300,300), and the knob sits inside it.
    static constexpr glm::vec2 kCentre{300, 300};
    FixedJoystick* joystick = nullptr;
    std::vector<glm::vec2> outputs;

    void SetUp() override {
        Start(false);
        // Made before the stick, because MakeJoystick passes it to Construct together with the
        // listener.
        receiver_ = world->CreateEntity("Receiver")->AddComponent<engine::Component>();
        joystick = MakeJoystick(canvas->GetEntity());
    }
    // Builds a stick under the given parent and runs one frame before returning it, so a test that
    // needs to write fields ahead of the first frame must build its own. The default background is
    // 200 wide, which gives the radius of 100 used in the expected values.
    FixedJoystick* MakeJoystick(engine::Entity& parent, glm::vec2 backgroundSize = {200, 200}) {
        engine::RectTransform* area = MakeRect(parent, {100, 100}, {400, 400}, "Joystick");
        area->GetEntity().AddComponent<engine::Image>();
        auto* stick = area->GetEntity().AddComponent<FixedJoystick>();
        // The position is relative to the area's lower-left corner: (100, 100) + (200, 200) puts
        // the centre on kCentre.
        stick->background = MakeCentred(area->GetEntity(), {200, 200}, backgroundSize, "Background");
        stick->handle = MakeRect(stick->background->GetEntity(), {0, 0}, {80, 80}, "Handle");
        stick->Construct(*receiver_, [this](glm::vec2 v) { outputs.push_back(v); });
        Step();  // its first frame
        return stick;
    }
    // Reads the stick that the joystick member points to at that moment, so a test that replaces
    // the member also changes what is read here.
    glm::vec2 Knob() const { return joystick->handle->AnchoredPosition(); }

private:
    engine::Component* receiver_ = nullptr;  // what the listener writes to
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

}  // namespace

TEST_F(JoystickTest, ADragReportsTheOffsetInRadiiWithinTheDeadZoneAndTheRim) {
    // Offsets are divided by the radius of 100, so (300, -400) becomes (3, -4), of length 5, and
    // is cut to (0.6, -0.8). The knob stands at that output times the radius times handleRange: at
    // a range of 0.5, an output of (0.6, 0.8) puts it at (30, 40). The range moves the knob only,
    // never the output.
    struct Case {
        const char* what;
        float deadZone, handleRange;
        AxisOptions axis;
        glm::vec2 offset;  // from the centre, in pixels
        glm::vec2 output, knob;
    } cases[] = {
        {"inside the dead zone", 0.2f, 1, AxisOptions::Both, {10, 0}, {0, 0}, {0, 0}},
        {"on the dead zone's edge", 0.2f, 1, AxisOptions::Both, {20, 0}, {0, 0}, {0, 0}},
        {"half way: the raw vector", 0.2f, 1, AxisOptions::Both, {30, 40}, {0.3f, 0.4f}, {30, 40}},
        {"beyond the rim: the unit vector",
         0.2f,
         1,
         AxisOptions::Both,
         {300, -400},
         {0.6f, -0.8f},
         {60, -80}},
        {"the knob travels handleRange radii",
         0,
         0.5f,
         AxisOptions::Both,
         {300, 400},
         {0.6f, 0.8f},
         {30, 40}},
        {"horizontal only", 0, 1, AxisOptions::Horizontal, {30, 40}, {0.3f, 0}, {30, 0}},
        {"horizontal only, beyond the rim", 0, 1, AxisOptions::Horizontal, {-250, 90}, {-1, 0}, {-100, 0}},
        {"vertical only", 0, 1, AxisOptions::Vertical, {30, 40}, {0, 0.4f}, {0, 40}},
    };
    // Two rules show in the table. The dead zone's edge belongs to the zone: 20 / 100 = 0.2 still
    // gives zero, and beyond it the vector is not rescaled. The axis is chosen before the rim is
    // applied: (-250, 90) loses its height first and gives exactly -1, where cutting to unit
    // length first would give about -0.94.
    for (const Case& c : cases) {
        joystick->SetDeadZone(c.deadZone);
        joystick->SetHandleRange(c.handleRange);
        joystick->SetAxisOptions(c.axis);
        // Cleared in each round because the release of the round before has reported a zero of its
        // own.
        outputs.clear();
        events->PointerDown(kFinger, kCentre);  // a press is a drag to the centre: (0, 0)
        events->PointerMove(kFinger, kCentre + c.offset);
        // One report for the press and one for the move. This is an assertion because the next
        // lines index both.
        ASSERT_EQ(outputs.size(), 2u) << c.what;
        ExpectNear(outputs[0], {0, 0}, c.what);
        ExpectNear(outputs[1], c.output, c.what);
        ExpectNear(joystick->Direction(), c.output, c.what);
        ExpectNear(Knob(), c.knob, c.what);

        // The finger lifts where the drag ended, yet both the output and the knob must return to
        // zero.
        events->PointerUp(kFinger, kCentre + c.offset);
        ExpectNear(outputs.back(), {0, 0}, c.what);
        ExpectNear(Knob(), {0, 0}, c.what);
    }
}

// A negative value can arrive in two ways: through a setter, which makes it positive at once, or
// written straight into the field, where the first frame corrects it.
TEST_F(JoystickTest, SettersAndTheFirstFrameKeepAbsoluteValues) {
    joystick->SetDeadZone(-0.5f);
    joystick->SetHandleRange(-2);
    EXPECT_EQ(joystick->DeadZone(), 0.5f);
    EXPECT_EQ(joystick->HandleRange(), 2.0f);

    engine::RectTransform* area = MakeRect(canvas->GetEntity(), {1000, 100}, {400, 400}, "Other");
    // Built without MakeJoystick, which would already run the first frame before the raw fields
    // are written.
    auto* fresh = area->GetEntity().AddComponent<FixedJoystick>();
    fresh->deadZone = -0.25f;
    fresh->handleRange = -3;
    Step();
    EXPECT_EQ(fresh->DeadZone(), 0.25f);
    EXPECT_EQ(fresh->HandleRange(), 3.0f);
}

TEST_F(JoystickTest, SnappedReadingsFollowTheAngleFromUp) {
    struct Case {
        AxisOptions axis;
        glm::vec2 offset;
        glm::vec2 snapped;
    } cases[] = {
        {AxisOptions::Both, {30, 40}, {1, 1}},        // 37 degrees from up: both
        {AxisOptions::Both, {10, 90}, {0, 1}},        // 6 degrees: vertical only
        {AxisOptions::Both, {-90, 10}, {-1, 0}},      // 84 degrees: horizontal only
        {AxisOptions::Both, {0, -50}, {0, -1}},       // straight down; a zero component stays 0
        {AxisOptions::Horizontal, {10, 90}, {1, 0}},  // one axis: the sign
    };
    joystick->SetSnapX(true);
    joystick->SetSnapY(true);
    // With both axes on, the angle decides which components survive. The offset (10, 90) is about
    // 6 degrees from up and loses its x, but with the horizontal axis alone the angle plays no
    // part and the same offset gives x = 1.
    for (const Case& c : cases) {
        joystick->SetAxisOptions(c.axis);
        // The press alone sets the direction, so no move is needed.
        events->PointerDown(kFinger, kCentre + c.offset);
        EXPECT_EQ(joystick->Direction(), c.snapped) << c.offset.x << "," << c.offset.y;
        events->PointerUp(kFinger, kCentre + c.offset);
    }
}

TEST_F(JoystickTest, ResetOrDeactivationWhileHeldLetsGoOnce) {
    events->PointerDown(kFinger, kCentre + glm::vec2(50, 0));
    outputs.clear();
    joystick->ResetJoystick();
    // Comparing the whole list checks the count as well as the value: exactly one report, and it
    // is zero.
    EXPECT_EQ(outputs, std::vector<glm::vec2>{glm::vec2(0)});
    ExpectNear(Knob(), {0, 0}, "reset");

    // The finger was never lifted, so this move takes the stick away from the centre again and
    // gives the deactivation something to let go of.
    events->PointerMove(kFinger, kCentre + glm::vec2(0, -50));
    outputs.clear();
    joystick->GetEntity().SetActive(false);
    EXPECT_EQ(outputs, std::vector<glm::vec2>{glm::vec2(0)});
    events->PointerUp(kFinger, kCentre);  // the event system sends nothing to an inactive target
    EXPECT_EQ(outputs.size(), 1u);
    joystick->GetEntity().SetActive(true);
    joystick->GetEntity().SetActive(false);  // nothing held: nothing to report
    EXPECT_EQ(outputs.size(), 1u);
}

TEST_F(JoystickTest, WithoutACanvasItLogsOnceAndDoesNothing) {
    // Has to exist before the stick is built, since the error is logged while MakeJoystick runs.
    engine::LogCapture log;
    engine::Entity* loose = world->CreateEntity("Loose");
    loose->AddComponent<engine::RectTransform>();
    // Replaces the member so that Knob reads this stick and not the one from SetUp. Its parent has
    // a rect but no canvas above it.
    joystick = MakeJoystick(*loose);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The Joystick is not placed inside a canvas"));
    outputs.clear();
    const PointerEventData at{kFinger, {350, 300}, {350, 300}};
    // The handlers are called directly, so they run without the event system having to find the
    // stick.
    joystick->OnPointerDown(at);
    joystick->OnDrag(at);
    joystick->OnPointerUp(at);
    joystick->ResetJoystick();
    EXPECT_TRUE(outputs.empty());
    ExpectNear(Knob(), {0, 0}, "no canvas");
}

TEST_F(JoystickTest, NoSizeEverTurnsIntoANaN) {
    struct Case {
        const char* what;
        // A function and not a finished stick, because the stick has to be built after the case's
        // screen size has been set.
        std::function<FixedJoystick*()> make;
        glm::vec2 screen;
        glm::vec2 output;  // for a drag 50 pixels right and 50 up of the centre
    } cases[] = {
        {"a background of no size",
         [&] {
             return MakeJoystick(canvas->GetEntity(), {0, 0});
         },
         {1920, 1080},
         {0, 0}},
        {"a background of no height",
         [&] {
             // The axes are divided separately: 50 / 100 = 0.5 across, while the missing height
             // gives 0 instead of a division by zero.
             return MakeJoystick(canvas->GetEntity(), {200, 0});
         },
         {1920, 1080},
         {0.5f, 0}},
        {"a world canvas of no size",
         [&] {
             engine::Entity* e = world->CreateEntity("World canvas");
             auto* c = e->AddComponent<engine::Canvas>();
             c->SetRenderMode(engine::RenderMode::WorldSpace);
             c->SetWorldCamera(glm::mat4(1.0f));
             e->AddComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
             FixedJoystick* stick = MakeJoystick(*e);
             // The stick and its background stretched over the canvas: over nothing.
             for (engine::RectTransform* r :
                  {stick->GetEntity().GetComponent<engine::RectTransform>(), stick->background.Get()}) {
                 // Anchors at opposite corners with no size delta make a rect exactly as large as
                 // its parent, which here is nothing.
                 r->SetAnchors({0, 0}, {1, 1});
                 r->SetSizeDelta({0, 0});
             }
             return stick;
         },
         {1920, 1080},
         {0, 0}},
        {"a screen of no size", [&] { return MakeJoystick(canvas->GetEntity()); }, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.screen);
        FixedJoystick* stick = c.make();
        outputs.clear();
        const PointerEventData at{kFinger, kCentre + glm::vec2(50, 50), kCentre};
        // Direct calls reach only this stick. The one from SetUp may lie at the same place on the
        // canvas and writes to the same list.
        stick->OnPointerDown(at);
        stick->OnDrag(at);
        ASSERT_FALSE(outputs.empty()) << c.what;
        for (glm::vec2 v : outputs) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.what;
        // On a screen of no size only finite values are demanded; the output in that row is not
        // compared.
        if (c.screen.x > 0) ExpectNear(outputs.back(), c.output, c.what);
        const glm::vec2 knob = stick->handle->AnchoredPosition();
        EXPECT_TRUE(std::isfinite(knob.x) && std::isfinite(knob.y)) << c.what;
        // The stick goes at the end of the stepped frame, so the next case begins without it.
        engine::Destroy(&stick->GetEntity());
        Step();
    }
}
