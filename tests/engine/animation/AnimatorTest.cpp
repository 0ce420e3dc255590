// Animators: clips with curves and timed events, scaled or real time, parameters, transitions,
// overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Log.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
// Receives the value that a clip's curve drives. The start value of -1 lies outside the curve's 0
// to 1, so a test can tell "never driven" from "driven to 0".
struct Panel : Component {
    float alpha = -1;
    void SetAlpha(float a) { alpha = a; }
};

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop = false) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// Builds an animator on "Overlay" with the driven panel on its child "Cover", and one controller
// with three states that the tests share. The members are initialised in the order written: the
// panel needs the entity as its parent, and the animator is added to that same entity.
class Animators : public testing_support::WorldFixture {
protected:
    Entity* entity = world->CreateEntity("Overlay");
    Panel* panel = world->CreateEntity("Cover", entity)->AddComponent<Panel>();
    Animator* animator = entity->AddComponent<Animator>();
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    std::vector<std::string> events;

    void SetUp() override {
        // Idle has neither curves nor events, so being in it leaves the panel and the event list
        // untouched.
        auto idle = Clip("Idle", 1.0f);
        auto show = Clip("Show", 1.0f);
        // The curve runs from 0 at 0 s to 1 at 1 s, so alpha equals the time spent in Show.
        // "Cover" is the path from the animator's entity to the panel.
        show->AddCurve(
            CurveBinding::Drive<Panel>("Cover", AnimationCurve::Linear(0, 0, 1, 1), &Panel::SetAlpha));
        show->AddEvent(0.0f, "Start").AddEvent(1.0f, "Closed");
        // A loop of 0.5 s with its event in the middle, so ticks fall at 0.25, 0.75, 1.25 and so
        // on.
        auto spin = Clip("Spin", 0.5f, true);
        spin->AddEvent(0.25f, "Tick");
        controller->AddState("Idle", idle).AddState("Show", show).AddState("Spin", spin);
        // No transitions are added here; states change only through Play unless a test adds its
        // own.
        controller->AddFloat("Speed", 0.5f).AddInt("Step").AddBool("Open").AddTrigger("Go");
        animator->SetController(controller);
        // The listener captures the name by value. It points to a string literal, so it stays
        // valid after the loop variable is gone.
        for (const char* name : {"Start", "Closed", "Tick"})
            animator->ClipEvent(name).AddListener(
                [this, name](const AnimationEvent&) { events.push_back(name); });
    }
};
}  // namespace

TEST_F(Animators, CurvesAndEventsFollowTheClipOnScaledTime) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the first state is the default
    animator->Play("Show");
    // Steps of 0.25 s can be represented exactly in binary, so the end of the clip at 1 s is hit
    // precisely.
    Step(0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"Start"});  // an event at 0 fires on entry
    Steps(2, 0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 0.75f);
    Step(0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Closed"}));
    Steps(4, 0.25);  // a clip that does not loop holds its end and raises nothing more
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Animators, RealTimeModeRunsAtTimeScaleZero) {
    world->SetTimeScale(0.0f);
    animator->Play("Show");
    Steps(2, 0.25);
    // Alpha is 0 and not the initial -1: the curve is still applied at time 0, only the time does
    // not advance.
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);  // scaled time stands still
    // The mode changes while Show is playing. The clip goes on from 0, and four steps of 0.25 s
    // bring it to its end and its "Closed" event.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Steps(4, 0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_EQ(events.back(), "Closed");
}

TEST_F(Animators, LoopingClipsRaiseTheirEventsOnEveryLoop) {
    animator->Play("Spin");
    // Calling Update directly passes the time step without running a world frame, which allows
    // steps that cross several events at once.
    animator->Update(0.2f);
    EXPECT_TRUE(events.empty());
    animator->Update(0.1f);  // 0.3: past the first tick
    animator->Update(1.0f);  // 1.3: ticks at 0.75 and 1.25
    EXPECT_EQ(events, (std::vector<std::string>{"Tick", "Tick", "Tick"}));
    // Normalised time keeps counting whole loops: 1.3 s / 0.5 s = 2.6, meaning two full loops and
    // 0.6 of the third.
    EXPECT_NEAR(animator->NormalizedTime(), 2.6f, 1e-4f);
}

TEST_F(Animators, PlayGoesOnInTheCurrentStateAndRestartsOnlyWithATime) {
    animator->Play("Show");
    animator->Update(0.5f);
    animator->Play("Show");  // already playing: goes on
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
    // An explicit time, even 0, moves the state to that time; without one the call leaves a
    // running state alone.
    animator->Play("Show", 0.0f);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
    // Idle lasts 1 s, so 0.5 leads to a state time of 0.5 s whether it is read as seconds or as a
    // fraction of the clip.
    animator->Play("Idle", 0.5f);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
    LogCapture log;
    // An unknown name is reported and leaves the current state as it was.
    animator->Play("Nowhere");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state named 'Nowhere'"));
}

TEST_F(Animators, AListenerThatChangesTheStateStopsTheOldStatesEvents) {
    auto clip = Clip("Burst", 1.0f);
    clip->AddEvent(0.1f, "First").AddEvent(0.2f, "Second");
    // The state is added after the animator received the controller. Play still finds it because
    // both refer to the same shared object.
    controller->AddState("Burst", clip);
    // This listener leaves Burst in the middle of an update and records nothing, so an entry in
    // the list could only come from "Second".
    animator->ClipEvent("First").AddListener([this](const AnimationEvent&) { animator->Play("Idle"); });
    animator->ClipEvent("Second").AddListener([this](const AnimationEvent&) { events.push_back("Second"); });
    animator->Play("Burst");
    // One update of 0.5 s passes both 0.1 and 0.2. After "First" switches to Idle, the event of
    // the old state at 0.2 must not follow.
    animator->Update(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(events.empty());
}

TEST_F(Animators, ADisabledAnimatorStandsStill) {
    animator->Play("Show");
    Step(0.25);
    animator->SetEnabled(false);
    // Half a second passes while disabled. Alpha later goes from 0.25 to 0.5, which shows that the
    // missed time is not made up.
    Steps(2, 0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
    animator->SetEnabled(true);
    Step(0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
}

TEST_F(Animators, ParametersByNameOrHashWithWarningsForMistakes) {
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    animator->SetFloat(Animator::StringToHash("Speed"), 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
    animator->SetInteger("Step", 3);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Step")), 3);
    animator->SetBool("Open", true);
    EXPECT_TRUE(animator->GetBool("Open"));
    LogCapture log;
    // A call of the wrong type must leave the stored value alone: Open stays true and the mistake
    // is only logged.
    animator->SetFloat("Open", 1.0f);
    animator->SetBool("Missing", true);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'Open' is a bool, not a float"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'Missing' does not exist"));
    // Setting an unknown parameter does not create it.
    EXPECT_FALSE(animator->HasParameter("Missing"));
}

TEST_F(Animators, TransitionsFollowParametersAndConsumeTriggers) {
    // Three kinds of transition: on a trigger, on a comparison that also waits for the clip's end,
    // and from any state, which is written as an empty source name.
    controller->AddTransition({"Idle", "Show", {{AnimatorConditionMode::If, "Go"}}});
    controller->AddTransition(
        {"Show", "Spin", {{AnimatorConditionMode::Greater, "Speed", 1.0f}}, true, 1.0f});
    controller->AddTransition({"", "Idle", {{AnimatorConditionMode::Equals, "Step", 7}}});
    animator->Update(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("Go");
    animator->Update(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Show");
    // Returning to Idle puts the animator back where the trigger transition starts. If "Go" were
    // still set, the next update would move it to Show again.
    animator->Play("Idle");
    animator->Update(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the trigger was used up
    animator->Play("Show");
    animator->SetFloat("Speed", 2.0f);
    // Speed 2 already exceeds 1, but only half of the clip has played, so the exit time holds the
    // transition back.
    animator->Update(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Show");  // waits for its exit time
    // Brings Show to 1.1 s, past its exit time of one whole clip. The update of zero length that
    // follows lets a transition be taken without adding time, so the test does not depend on which
    // of the two calls makes the switch.
    animator->Update(0.6f);
    animator->Update(0.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Spin");
    animator->SetInteger("Step", 7);
    animator->Update(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // from any state
    // Step is still 7, so the condition remains true. Entering Idle again would reset its time;
    // instead 0.1 + 0.1 gives 0.2.
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.2f);  // and not again while in it
}

TEST_F(Animators, OverridesReplaceClipsByNameInPlace) {
    animator->Play("Show");
    animator->SetFloat("Speed", 4.0f);
    animator->Update(0.5f);
    // A different length and a constant curve of 9 make the replacement easy to tell from Show,
    // whose curve never goes above 1.
    auto swap = Clip("Swap", 2.0f);
    swap->AddCurve(CurveBinding::Drive<Panel>("Cover", AnimationCurve::Constant(9.0f), &Panel::SetAlpha));
    // Wraps the running controller and exchanges clips by their name. The states and parameters
    // still come from the wrapped controller, which is why EffectiveController returns that one
    // and not the override.
    auto override = std::make_shared<AnimatorOverrideController>(animator->EffectiveController());
    override->SetClip("Show", swap);
    animator->SetController(override);
    EXPECT_EQ(animator->EffectiveController(), controller);
    // Exchanging clips is not a restart: the state, its time and the parameter values carry over
    // from before.
    EXPECT_EQ(animator->CurrentStateName(), "Show");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 4.0f);
    // The new curve reaches the panel with the next update; with the old clip alpha would be 0.6
    // here.
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(panel->alpha, 9.0f);
    EXPECT_EQ(animator->CurrentClip(), swap);
}

TEST(AnimationSystem, AWorldMadeAfterAnotherGetsItsOwnSystem) {
    auto clock = std::make_shared<FakeClock>();
    // The first world is destroyed at the end of its round, so the second may be placed at the
    // same address. Anything remembered by that address alone would be mistaken for the new
    // world's.
    for (int round = 0; round < 2; ++round) {
        auto world = std::make_unique<World>(clock);  // likely at the address of the last one
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Run", Clip("Run", 1.0f));
        Animator* animator = world->CreateEntity("A")->AddComponent<Animator>();
        animator->SetController(controller);
        // The clock moves before the frame so that the frame sees 0.25 s. A state time of 0 would
        // mean the animator was not updated, and 0.5 that it was updated twice.
        clock->Advance(0.25);
        world->Frame();
        EXPECT_FLOAT_EQ(animator->StateTime(), 0.25f) << "round " << round;
    }
}
