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
#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class Animator;
class Entity;
}  // namespace engine

namespace CharacterAnimation {

inline constexpr float kStepSeconds = 0.3f;  // one footstep of the player's walk clip

std::shared_ptr<const engine::AnimatorController> PlayerController(const std::string& model, float restY);
std::shared_ptr<const engine::AnimatorController> MonsterController(const std::string& model, float restY);
std::shared_ptr<const engine::AnimatorController> PeopleController(const std::string& model, float restY);

// An animator on `root` playing `controller`.
engine::Animator& Add(engine::Entity& root, std::shared_ptr<const engine::AnimatorController> controller);

}  // namespace CharacterAnimation
