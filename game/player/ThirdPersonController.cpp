/*
 * Moves and turns the player's character from its input holder, and drives the animator, sounds
 * and pause events that go with it. Each frame runs jump and gravity, the ground test, the move
 * and the pause toggle in that order; the late frame then turns the camera target. The vertical
 * velocity worked out by JumpFall is what Move applies, and Grounded carries over to the next
 * frame's jump step. Speed and jump height are read through the modifier list every time, so a
 * booster or trampoline takes effect without touching the base values.
 */
#include "game/player/ThirdPersonController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioPooler.h"
#include "game/audio/SoundType.h"
#include "game/core/EntryPoint.h"
#include "game/input/CharacterInputs.h"
#include "game/rules/Booster.h"

namespace {
// Compares the squared length, so input shorter than 0.00001 counts as none.
bool IsZero(glm::vec2 v) { return glm::dot(v, v) < 1e-10f; }
}  // namespace

// ---- the first frame ----

void ThirdPersonController::OnFirstFrame() {
    // A camera that is already set is kept; its yaw is what Move steers by.
    if (!_mainCamera)
        if (engine::Camera* camera = engine::Camera::Main()) _mainCamera = &camera->GetEntity();
    // Starts from the yaw the target already has, so the first late frame does not swing the view
    // round.
    if (engine::Entity* target = CameraTarget.Get()) _cameraTargetYaw = target->Transform().EulerAngles().y;

    engine::Entity& self = GetEntity();
    _controller = self.GetComponent<engine::CharacterMover>();
    _input = self.GetComponent<CharacterInputs>();
    _playerInput = self.GetComponent<engine::PlayerInput>();
    // A missing part is only logged. The frame methods test these references again and do without
    // what is absent.
    if (!_controller)
        engine::Log::Error(engine::Str("ThirdPersonController: no character mover on ", self.Name()));
    if (!_input) engine::Log::Error(engine::Str("ThirdPersonController: no input holder on ", self.Name()));
    _animIDSpeed = engine::Animator::StringToHash("Speed");
    _animIDGrounded = engine::Animator::StringToHash("Grounded");
    _animIDMotionSpeed = engine::Animator::StringToHash("MotionSpeed");

    _jumpFall.Reset(JumpTimeout, FallTimeout);

    if (EntryPoint* root = EntryPoint::Instance()) {
        _audio = root->AudioPooler();
        const Configs& configs = root->Configs();
        _defaultSpeed =
            root->GameplayType == GameplayType::Nibbet ? configs.nibbetSpeed : configs.monsterSpeed;
    } else {
        // On this path _audio is not set here; the jump step tests it before playing a sound.
        engine::Log::Warning("ThirdPersonController: no composition root; the hider's default speed applies");
        _defaultSpeed = Configs{}.nibbetSpeed;
    }

    // The handlers capture this, so the subscriptions are held in members and given up in
    // OnDestroyed.
    onApply_ = Booster::onApplyBoost->Subscribe(
        [this](float value, Booster& booster) { ModifierBoost(value, booster); });
    onStop_ = Booster::onStopApplyBoost->Subscribe([this](Booster& booster) { StopModifierBoost(booster); });

    if (engine::Animator* animator = _animator.Get()) {
        animator->ClipEvent("OnFootstep").AddListener(*this, [this](const engine::AnimationEvent& e) {
            OnFootstep(e);
        });
        animator->ClipEvent("OnLand").AddListener(*this,
                                                  [this](const engine::AnimationEvent& e) { OnLand(e); });
    }
}

void ThirdPersonController::OnDestroyed() {
    onApply_.Reset();
    onStop_.Reset();
}

// ---- every frame ----

void ThirdPersonController::OnFrame() {
    // Goes first, so the jump height and speed read below no longer count a booster that ended
    // without a stop event.
    modifiers_.DropLapsedBoosters();
    const float deltaTime = engine::Time::DeltaTime();
    // Uses the Grounded value of the previous frame. The ground test that follows still sees the
    // place before this frame's move, so a jump counts as grounded for at least one more step
    // after take-off.
    JumpAndGravity(deltaTime);
    GroundedCheck();
    Move(deltaTime);
    HandlePause();
}

// Comes after OnFrame has turned the body, so the look angles have the last word on the target's
// rotation.
void ThirdPersonController::OnLateFrame() { CameraRotation(); }

// An animator without a controller is treated like a missing one, so callers need a single null
// test before setting parameters.
engine::Animator* ThirdPersonController::LiveAnimator() const {
    engine::Animator* animator = _animator.Get();
    return animator && animator->Controller() ? animator : nullptr;
}

void JumpFall::Step(bool grounded, bool jump, float jumpHeight, float gravity, float jumpTimeout,
                    float fallTimeout, engine::Animator* animator, AudioPooler* audio, float deltaTime) {
    if (grounded) {
        // Refilled on every grounded step, so each fall starts with the whole timeout.
        fallTimeoutDelta = fallTimeout;
        if (animator) {
            animator->SetBool(animIDJump, false);
            animator->SetBool(animIDFreeFall, false);
        }
        // Keeps the character pressed to the ground.
        if (verticalVelocity < 0.0f) verticalVelocity = -2.0f;
        if (jump) {
            // The speed that reaches the height under this gravity; never the root of a negative.
            verticalVelocity = std::sqrt(std::max(0.0f, jumpHeight * -launchFactor * gravity));
            if (animator) animator->SetBool(animIDJump, true);
            // Still on the ground for a frame or two after take-off: the sound plays once.
            if (!isJump) {
                if (audio) audio->PlaySound(SoundType::Jump);
                isJump = true;
            }
        }
        // Runs down only on the ground and is refilled in the air, so after landing the character
        // must stay grounded for the timeout before it can jump again. It stops just below zero,
        // which the caller's test accepts.
        if (jumpTimeoutDelta >= 0.0f) jumpTimeoutDelta -= deltaTime;
    } else {
        isJump = false;
        jumpTimeoutDelta = jumpTimeout;
        if (fallTimeoutDelta >= 0.0f) {
            // The free-fall flag waits until this has run out, so a short drop, as from a step,
            // does not start the falling animation.
            fallTimeoutDelta -= fallCountdownRate * deltaTime;
        } else if (animator) {
            animator->SetBool(animIDFreeFall, true);
        }
    }
    // Also applies on the ground, but the reset to -2 in the next grounded step keeps the pull
    // from building up.
    if (verticalVelocity < terminalVelocity) verticalVelocity += gravity * deltaTime;
}

void ThirdPersonController::JumpAndGravity(float deltaTime) {
    CharacterInputs* input = _input.Get();
    // A press made on the ground before the timeout has run out is not cleared here, so it can
    // still start the jump once the time is up.
    const bool jump = input && input->jump && _jumpFall.jumpTimeoutDelta <= 0.0f;
    _jumpFall.Step(Grounded, jump, CurrentJumpHeight(), Gravity, JumpTimeout, FallTimeout, LiveAnimator(),
                   _audio.Get(), deltaTime);
    // A jump pressed in the air is dropped.
    if (!Grounded && input) input->jump = false;
}

void ThirdPersonController::GroundedCheck() {
    {
        engine::ProfileScope profile("physics");
        Grounded = GroundUnder(Transform(), GroundedOffset, GroundedRadius, GroundLayers);
    }
    if (engine::Animator* animator = LiveAnimator()) animator->SetBool(_animIDGrounded, Grounded);
}

// Tests a ball around a point offset below the position; a negative offset raises it.
bool ThirdPersonController::GroundUnder(const engine::Transform& own, float offset, float radius,
                                        int layers) {
    const glm::vec3 position = own.Position();
    const glm::vec3 centre(position.x, position.y - offset, position.z);
    const auto found = engine::PhysicsWorld::Of(own.GetEntity().GetWorld())
                           .OverlapSphere(centre, radius, layers, engine::QueryTriggers::Ignore);
    // The character's own colliders may lie on the tested layers and would make it stand on
    // itself, so its own transform and those below it are left out. Expired references are skipped
    // too.
    return std::any_of(found.begin(), found.end(), [&](const engine::Ref<engine::Collider>& c) {
        return c && !c->Transform().IsChildOf(own) && &c->Transform() != &own;
    });
}

float ThirdPersonController::SpeedTowards(float current, float target, float inputMagnitude, float deltaTime,
                                          float changeRate) {
    constexpr float speedOffset = 0.1f;
    if (current < target - speedOffset || current > target + speedOffset) {
        // The share is held to 1, so a long frame cannot overshoot. The result is rounded to
        // thousandths.
        const float next =
            current + (target * inputMagnitude - current) * engine::Math::Clamp01(deltaTime * changeRate);
        return std::nearbyint(next * 1000.0f) / 1000.0f;  // half to even in the default rounding mode
    }
    return target;
}

void ThirdPersonController::Move(float deltaTime) {
    engine::CharacterMover* mover = _controller.Get();
    // Another part holds the character in place by disabling its mover.
    if (!mover || !mover->Enabled()) return;
    const CharacterInputs* input = _input.Get();
    const glm::vec2 move = input ? input->move : glm::vec2(0.0f);
    const bool analog = input && input->analogMovement;

    // Without input the target is 0 whatever modifiers are running.
    const float targetSpeed = IsZero(move) ? 0.0f : MoveSpeed();
    const float inputMagnitude = analog ? glm::length(move) : 1.0f;
    const glm::vec3 velocity = mover->Velocity();
    // Starts from the horizontal speed the mover reports, not the last wanted one; falling does
    // not count as walking.
    const float currentSpeed = glm::length(glm::vec2(velocity.x, velocity.z));
    _speed = SpeedTowards(currentSpeed, targetSpeed, inputMagnitude, deltaTime, SpeedChangeRate);

    // The blend follows its own last value, apart from the real speed. Such an approach only
    // creeps towards 0, so small values are cut off below.
    _animationBlend += (targetSpeed - _animationBlend) * engine::Math::Clamp01(deltaTime * SpeedChangeRate);
    if (_animationBlend < 0.01f) _animationBlend = 0.0f;

    glm::vec3 direction(move.x, 0.0f, move.y);
    const float length = glm::length(direction);
    // Released input has no direction, and dividing by its length would give invalid numbers.
    direction = length > 0.00001f ? direction / length : glm::vec3(0.0f);

    if (!IsZero(move)) {
        const float cameraYaw = _mainCamera ? _mainCamera->Transform().EulerAngles().y : 0.0f;
        // Input is relative to the camera: a push to the right, (1, 0), is 90 degrees, and with
        // the camera at yaw 30 the character heads for 120.
        _targetRotation = glm::degrees(std::atan2(direction.x, direction.z)) + cameraYaw;
        // _rotationVelocity carries the turning speed from frame to frame and must not be reset
        // between calls.
        const float yaw = engine::Math::SmoothDampAngle(Transform().EulerAngles().y, _targetRotation,
                                                        _rotationVelocity, RotationSmoothTime, deltaTime);
        Transform().SetRotation(engine::Math::EulerToQuat({0.0f, yaw, 0.0f}));
    }

    // Keeps going the last way while the speed decays after the input is released.
    const glm::vec3 moveDirection =
        glm::normalize(engine::Math::EulerToQuat({0.0f, _targetRotation, 0.0f}) * glm::vec3(0, 0, 1));
    {
        engine::ProfileScope profile("physics");
        // Walking and falling go into one call. Both are speeds times the frame time: 5 metres a
        // second over 0.02 seconds is 0.1 metres.
        mover->Move(moveDirection * (_speed * deltaTime) +
                    glm::vec3(0.0f, _jumpFall.verticalVelocity * deltaTime, 0.0f));
    }

    if (engine::Animator* animator = LiveAnimator()) {
        animator->SetFloat(_animIDSpeed, _animationBlend);
        animator->SetFloat(_animIDMotionSpeed, inputMagnitude);
    }
}

void ThirdPersonController::HandlePause() {
    CharacterInputs* input = _input.Get();
    if (!input || !input->pause) return;
    // A pure toggle: whether the HUD accepted the pause is not its business.
    const bool wasPaused = _isPause;
    // Flipped before either event is raised, so a listener that leads back here meets the new
    // state.
    _isPause = !_isPause;
    // Uses up the request; left set, it would toggle the pause again in the next frame.
    input->pause = false;
    if (!wasPaused)
        OnPause.Raise();
    else
        OnContinue.Raise();
}

// Takes off at most one full turn before limiting: 370 becomes 10 and -370 becomes -10. The
// minimum must not exceed the maximum, as std::clamp requires.
float ThirdPersonController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void ThirdPersonController::CameraRotation() {
    // No turning while the game stands still.
    if (engine::Time::TimeScale() == 0.0f) return;
    const CharacterInputs* input = _input.Get();
    // The lock stops only the input. The target's rotation is still written below, so it holds its
    // angles while the body turns.
    if (input && !LockCameraPosition) {
        _cameraTargetYaw += input->look.x * _sensitivity;
        _cameraTargetPitch += input->look.y * _sensitivity;
    }
    // The limits span the whole float range, so for the yaw only the wrap by a full turn has an
    // effect.
    _cameraTargetYaw =
        ClampAngle(_cameraTargetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    // CameraAngleOverride is added after this limit and not stored, so it does not pile up over
    // frames, but the final tilt can pass the clamps.
    _cameraTargetPitch = ClampAngle(_cameraTargetPitch, BottomClamp, TopClamp);
    if (engine::Entity* target = CameraTarget.Get())
        target->Transform().SetRotation(
            engine::Math::EulerToQuat({_cameraTargetPitch + CameraAngleOverride, _cameraTargetYaw, 0.0f}));
}

// Without a player input component the answer is false.
bool ThirdPersonController::IsCurrentDeviceMouse() const {
    const engine::PlayerInput* playerInput = _playerInput.Get();
    return playerInput && playerInput->CurrentControlScheme() == "KeyboardMouse";
}

// ---- boosters, trampolines and direct modifiers ----

float ThirdPersonController::MoveSpeed() const { return modifiers_.Speed(_defaultSpeed); }

// JumpHeight is only the fallback and is never overwritten, so nothing has to be restored when a
// modifier ends.
float ThirdPersonController::CurrentJumpHeight() const { return modifiers_.JumpHeight(JumpHeight); }

void ThirdPersonController::ModifierBoost(float boostValue, Booster& booster) {
    modifiers_.OnBoost(boostValue, booster);
}

void ThirdPersonController::StopModifierBoost(Booster& booster) { modifiers_.OnStopBoost(booster); }

// Trampoline and direct heights carry different sources, so ending one leaves the other. With a
// trampoline at 5 and then a direct 3, the height is 3; once the direct one stops it is 5 again.
void ThirdPersonController::ModifierJumpTrampolin(float newHeight) {
    modifiers_.Add(CharacterModifiers::Stat::Jump, CharacterModifiers::Source::Trampoline, newHeight);
}
void ThirdPersonController::StopModifierJumpTrampolin() {
    modifiers_.End(CharacterModifiers::Stat::Jump, CharacterModifiers::Source::Trampoline);
}
void ThirdPersonController::ModifierJump(float newHeight) {
    modifiers_.Add(CharacterModifiers::Stat::Jump, CharacterModifiers::Source::Direct, newHeight);
}
// Ends the newest direct jump start only; two starts need two stops.
void ThirdPersonController::StopModiferJump() {
    modifiers_.End(CharacterModifiers::Stat::Jump, CharacterModifiers::Source::Direct);
}
// Replaces the speed rather than scaling it, and wins over a running speed booster until it ends
// or a newer start follows.
void ThirdPersonController::ModifierSpeed(float newSpeed) {
    modifiers_.Add(CharacterModifiers::Stat::Speed, CharacterModifiers::Source::Direct, newSpeed);
}
void ThirdPersonController::StopModifierSpeed() {
    modifiers_.End(CharacterModifiers::Stat::Speed, CharacterModifiers::Source::Direct);
}

// ---- sounds of the clips ----

void ThirdPersonController::PlayAtCentre(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip) return;
    const engine::CharacterMover* mover = _controller.Get();
    // The mover's centre is in its local space and has to be turned into a world position for the
    // sound. Without a mover the character's own position serves.
    const glm::vec3 centre =
        mover ? mover->Transform().TransformPoint(mover->Center()) : Transform().Position();
    engine::AudioSystem::Of(GetWorld()).PlayClipAtPoint(clip, centre, FootstepAudioVolume);
}

void ThirdPersonController::OnFootstep(const engine::AnimationEvent& /*animationEvent*/) {
    // Our animator plays one state at a time at full weight, so every event's clip counts.
    if (FootstepAudioClips.empty()) return;
    // The empty list has been turned away above, so there is always an index to draw.
    const int index = engine::Random::Range(0, static_cast<int>(FootstepAudioClips.size()));
    PlayAtCentre(FootstepAudioClips[static_cast<std::size_t>(index)]);
}

void ThirdPersonController::OnLand(const engine::AnimationEvent& /*animationEvent*/) {
    // A landing clip that is not set is passed on as it is; PlayAtCentre then plays nothing.
    PlayAtCentre(LandingAudioClip);
}
