/*
 * Builds in code the state machines and clips that animate the characters. A clip writes one local
 * coordinate of a named child, so the entity keeps its own position while its model bobs on top of
 * it. A controller function makes its clips, with whatever events they carry, then declares
 * parameters, states and transitions, and returns the result as const, so changes belong before
 * the return. Add then puts such a controller on an entity. The order in which transitions are
 * added matters, so keep it when editing.
 */
#include "content/game/CharacterAnimation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace CharacterAnimation {
namespace {
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorTransition;
using Mode = engine::AnimatorConditionMode;

// Moves the model along one local axis (0 x, 1 y, 2 z) to `rest` plus the curve's value.
engine::CurveBinding Offset(const std::string& model, int axis, float rest, AnimationCurve curve) {
    // The binding holds the child's path, not a pointer, and looks it up each time a value is
    // applied. A root without that child is left alone.
    return engine::CurveBinding{std::move(curve), [model, axis, rest](engine::Entity& root, float value) {
                                    engine::Entity* target = engine::CurveBinding::FindByPath(root, model);
                                    if (!target) return;
                                    glm::vec3 p = target->Transform().LocalPosition();
                                    // The coordinate is set, not added to, so frames don't
                                    // accumulate: rest 0.5 and curve value 0.08 give 0.58 however
                                    // often it runs. The other two axes keep their values.
                                    p[axis] = rest + value;
                                    target->Transform().SetLocalPosition(p);
                                }};
}

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop, const std::string& model,
                                    int axis, float rest, AnimationCurve curve) {
    return ModelClip(name, length, loop, model, axis, rest, std::move(curve));
}

// A slow breath while standing.
std::shared_ptr<AnimationClip> Idle(const std::string& model, float restY) {
    return Clip("Idle", 1.6f, true, model, 1, restY, AnimationCurve({{0, 0}, {0.8f, 0.03f}, {1.6f, 0}}));
}
// Two hops a cycle, one per step.
AnimationCurve Bob(float step, float height) {
    // With step 0.3 and height 0.08 the peaks are at 0.15 and 0.45 and the model is back at rest
    // at 0.3 and 0.6. The clip's length therefore has to be twice the step, or the loop would cut
    // a hop or pause after it.
    return AnimationCurve({{0, 0}, {step / 2, height}, {step, 0}, {step * 1.5f, height}, {step * 2, 0}});
}

// The dust of both steps of a two-step cycle, where each foot comes down.
void StepDust(AnimationClip& clip, float step) {
    clip.AddEvent(step * 0.5f, "PlayStep");
    clip.AddEvent(step * 1.5f, "PlayStep");
}

// Can fire in the middle of the source clip as soon as the conditions hold; an empty `from` stands
// for any state.
AnimatorTransition To(const char* from, const char* to, std::vector<engine::AnimatorCondition> conditions) {
    return AnimatorTransition{from, to, std::move(conditions), false, 1.0f};
}
// Waits until the source clip has played to its end (1.0 is the whole clip) and then still needs
// the conditions; an empty list leaves only the wait.
AnimatorTransition AfterClip(const char* from, const char* to,
                             std::vector<engine::AnimatorCondition> conditions) {
    return AnimatorTransition{from, to, std::move(conditions), true, 1.0f};
}

// The emote state, its placeholder clip (a quick double bounce) and its way back to Idle; the
// transition from any state comes first so an emote starts from wherever the character is. Emote
// clips move the model up and down only, the axis the other states set, so an emote cut short
// leaves nothing out of place.
void AddEmotion(engine::AnimatorController& c, const std::string& model, float restY) {
    // The way back names "Idle", so a controller that calls this needs a state of that name.
    c.AddBool("Emotion");
    c.AddState("Emotion", Clip("Dance01", 0.8f, true, model, 1, restY, Bob(0.4f, 0.15f)));
    c.AddTransition(To("", "Emotion", {{Mode::If, "Emotion"}}));
    c.AddTransition(To("Emotion", "Idle", {{Mode::IfNot, "Emotion"}}));
}
}  // namespace

std::shared_ptr<AnimationClip> ModelClip(const char* name, float length, bool loop, const std::string& model,
                                         int axis, float rest, AnimationCurve curve) {
    // Returned non-const so that callers can still add events before the clip goes into a
    // controller.
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->AddCurve(Offset(model, axis, rest, std::move(curve)));
    return clip;
}

std::shared_ptr<const engine::AnimatorController> PlayerController(const std::string& model, float restY) {
    auto walk = Clip("Walk", 2 * kStepSeconds, true, model, 1, restY, Bob(kStepSeconds, 0.08f));
    walk->AddEvent(kStepSeconds * 0.5f, "OnFootstep");
    walk->AddEvent(kStepSeconds * 1.5f, "OnFootstep");
    StepDust(*walk, kStepSeconds);
    auto air = Clip("Air", 0.3f, false, model, 1, restY, AnimationCurve::Linear(0, 0, 0.3f, 0.1f));
    air->AddEvent(0.01f, "PlayJump");
    // Starts 0.08 below the rest height and comes back up to it, which reads as knees giving on
    // impact.
    auto land = Clip("Land", 0.15f, false, model, 1, restY, AnimationCurve({{0, -0.08f}, {0.15f, 0}}));
    land->AddEvent(0.01f, "OnLand");

    auto c = std::make_shared<engine::AnimatorController>();
    // Grounded starts out true, so a character that spawns standing isn't taken for one in the
    // air.
    c->AddFloat("Speed")
        .AddBool("Grounded", true)
        .AddBool("Jump")
        .AddBool("FreeFall")
        .AddFloat("MotionSpeed", 1.0f);
    c->AddState("Idle", Idle(model, restY))
        .AddState("Walk", walk)
        .AddState("Air", air)
        .AddState("Land", land);
    AddEmotion(*c, model, restY);
    // Two separate transitions, so either flag alone is enough: a jump, or walking off an edge
    // without one.
    for (const char* ground : {"Idle", "Walk"}) {
        c->AddTransition(To(ground, "Air", {{Mode::If, "Jump"}}));
        c->AddTransition(To(ground, "Air", {{Mode::If, "FreeFall"}}));
    }
    c->AddTransition(To("Idle", "Walk", {{Mode::Greater, "Speed", 0.1f}}));
    c->AddTransition(To("Walk", "Idle", {{Mode::Less, "Speed", 0.1f}}));
    // Doesn't wait for the Air clip, so a short hop lands at once even if the 0.3 second rise
    // hasn't finished.
    c->AddTransition(To("Air", "Land", {{Mode::If, "Grounded"}}));
    // The way to Walk comes before the unconditional one to Idle, which would otherwise compete
    // with it. At Speed 2 the landing runs on into Walk, at Speed 0 it ends in Idle.
    c->AddTransition(AfterClip("Land", "Walk", {{Mode::Greater, "Speed", 0.1f}}));
    c->AddTransition(AfterClip("Land", "Idle", {}));
    return c;
}

std::shared_ptr<const engine::AnimatorController> MonsterController(const std::string& model, float restY) {
    auto move = Clip("Move", 0.7f, true, model, 1, restY, Bob(0.35f, 0.12f));
    StepDust(*move, 0.35f);
    // A lunge forward and back.
    auto attack =
        Clip("Attack", 0.5f, false, model, 2, 0.0f, AnimationCurve({{0, 0}, {0.15f, 0.5f}, {0.5f, 0}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("IsMoving").AddFloat("Speed").AddTrigger("Attack");
    c->AddState("Idle", Idle(model, restY)).AddState("Move", move).AddState("Attack", attack);
    c->AddTransition(To("", "Attack", {{Mode::If, "Attack"}}));
    c->AddTransition(To("Idle", "Move", {{Mode::If, "IsMoving"}}));
    c->AddTransition(To("Move", "Idle", {{Mode::IfNot, "IsMoving"}}));
    // Both ways out of Attack wait for the lunge to end. Idle and Move set only the height, so
    // leaving halfway would strand the model up to 0.5 forward on z.
    c->AddTransition(AfterClip("Attack", "Move", {{Mode::If, "IsMoving"}}));
    c->AddTransition(AfterClip("Attack", "Idle", {}));
    return c;
}

std::shared_ptr<const engine::AnimatorController> PeopleController(const std::string& model, float restY) {
    auto walk = Clip("Walk", 0.6f, true, model, 1, restY, Bob(0.3f, 0.08f));
    auto jump = Clip("Jump", 0.4f, false, model, 1, restY, AnimationCurve::Linear(0, 0, 0.4f, 0.12f));
    StepDust(*walk, 0.3f);
    jump->AddEvent(0.01f, "PlayJump");
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddFloat("Speed").AddBool("Jump").AddBool("Land");
    c->AddState("Idle", Idle(model, restY)).AddState("Walk", walk).AddState("Jump", jump);
    // Jump is a held flag here: setting it enters the state from anywhere, and clearing it returns
    // to Idle at once, wherever the clip is.
    c->AddTransition(To("", "Jump", {{Mode::If, "Jump"}}));
    c->AddTransition(To("Jump", "Idle", {{Mode::IfNot, "Jump"}}));
    c->AddTransition(To("Idle", "Walk", {{Mode::Greater, "Speed", 0.1f}}));
    c->AddTransition(To("Walk", "Idle", {{Mode::Less, "Speed", 0.1f}}));
    return c;
}

std::shared_ptr<const engine::AnimatorController> SlotController(const std::string& model, float restY) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", Idle(model, restY));
    AddEmotion(*c, model, restY);
    return c;
}

engine::Animator& Add(engine::Entity& root, std::shared_ptr<const engine::AnimatorController> controller) {
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    return *animator;
}

}  // namespace CharacterAnimation
