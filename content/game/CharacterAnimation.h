#pragma once
// The characters' animators, made of their parameters, a few states and clips that move the
// character's model (the child named `model`, whose rest height is `restY`) so it bobs as it walks,
// rises in the air and lunges when it attacks. The player's walk clip carries the footstep events
// and its landing clip the landing event, which the character controller plays as sounds. Every
// walk and move clip raises "PlayStep" where a foot comes down and every jump clip "PlayJump" as
// it takes off, for the character's effects (CharacterFxClient).
//
//   player   "Speed", "Grounded", "Jump", "FreeFall", "MotionSpeed": Idle, Walk, Air, Land
//   monster  "IsMoving", "Speed", "Attack": Idle, Move, Attack
//   hider    "Speed", "Jump", "Land": Idle, Walk, Jump
//   slot     "Emotion": Idle (a room slot's character, which only emotes)
// The player's and the slot's animators also carry the emote state: the boolean "Emotion" plays the
// state "Emotion" from any state, with the placeholder clip "Dance01" (a double bounce) that an
// emote's own clip replaces, and clearing it goes back to Idle.
#include <memory>
#include <string>

#include "engine/animation/AnimationCurve.h"

namespace engine {
class AnimatorController;
class Animator;
class AnimationClip;
class Entity;
}  // namespace engine

namespace CharacterAnimation {

inline constexpr float kStepSeconds = 0.3f;  // one footstep of the player's walk clip

std::shared_ptr<const engine::AnimatorController> PlayerController(const std::string& model, float restY);
std::shared_ptr<const engine::AnimatorController> MonsterController(const std::string& model, float restY);
std::shared_ptr<const engine::AnimatorController> PeopleController(const std::string& model, float restY);
std::shared_ptr<const engine::AnimatorController> SlotController(const std::string& model, float restY);

// A clip that moves the model (the child named `model`) along one local axis (0 x, 1 y, 2 z) to
// `rest` plus the curve's value.
std::shared_ptr<engine::AnimationClip> ModelClip(const char* name, float length, bool loop,
                                                 const std::string& model, int axis, float rest,
                                                 engine::AnimationCurve curve);

// An animator on `root` playing `controller`.
engine::Animator& Add(engine::Entity& root, std::shared_ptr<const engine::AnimatorController> controller);

}  // namespace CharacterAnimation
