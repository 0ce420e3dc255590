#pragma once
// Third-person movement of the player's character (the Nibbet or a playable monster) on the
// engine's character mover: walking relative to the main camera, jumping and its own gravity, a
// ground check, turning the camera target by the look input, the pause toggle, the speed and jump
// boosters and trampolines, and the footstep and landing sounds.
//
// Every frame, in this order: jump and gravity, ground check, movement, pause. The camera target
// turns in the late frame, after every frame's updates, and not at all while the time scale is 0.
//
// Speed and jump height are derived values: the walking speed from the gameplay side's base speed
// and the jump height from JumpHeight (the template's base), each replaced by the newest modifier
// in force now (a running booster, a trampoline underfoot, a direct ModifierSpeed/ModifierJump).
// When a modifier ends the next newest one still in force takes over, and with none left the base
// value is back, however boosts and trampolines overlap or repeat. A booster re-applied while
// running counts once; one that is destroyed or deactivated while running (it raises no stop
// event) is no longer in force.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/PlayerInput.h"
#include "engine/physics/CharacterMover.h"
#include "game/game/Layers.h"
#include "game/player/CharacterModifiers.h"

class AudioPooler;
class Booster;
class CharacterInputs;

// A character's jump and fall, which the offline character and the online avatar both run, each
// with its own launch and fall-timeout rules.
struct JumpFall {
    float launchFactor = 2.0f;       // the jump's speed is sqrt(height * launchFactor * -gravity)
    float fallCountdownRate = 1.0f;  // how much faster than time the fall timeout runs out
    float verticalVelocity = 0.0f;
    float terminalVelocity = 53.0f;
    float jumpTimeoutDelta = 0.0f;
    float fallTimeoutDelta = 0.0f;
    bool isJump = false;  // the jump sound has played for this take-off
    int animIDJump = engine::Animator::StringToHash("Jump");
    int animIDFreeFall = engine::Animator::StringToHash("FreeFall");

    void Reset(float jumpTimeout, float fallTimeout) {
        jumpTimeoutDelta = jumpTimeout;
        fallTimeoutDelta = fallTimeout;
    }
    // One step: `jump` is a jump this step asks for on the ground (the caller has checked its
    // timeout); the animator and audio may be null.
    void Step(bool grounded, bool jump, float jumpHeight, float gravity, float jumpTimeout, float fallTimeout,
              engine::Animator* animator, AudioPooler* audio, float deltaTime);
};

class ThirdPersonController : public engine::Component {
public:
    // ---- template values ----
    float RotationSmoothTime = 0.12f;  // seconds to turn towards the movement direction (0..0.3)
    float SpeedChangeRate = 10.0f;     // acceleration and deceleration
    std::shared_ptr<const engine::AudioClip> LandingAudioClip;
    std::vector<std::shared_ptr<const engine::AudioClip>> FootstepAudioClips;
    float FootstepAudioVolume = 0.5f;  // footsteps and landing (0..1)
    float JumpHeight = 1.2f;           // metres; the base value that modifiers stand in for
    float Gravity = -15.0f;            // the character's own, metres per second squared
    float JumpTimeout = 0.5f;          // time on the ground before the next jump
    float FallTimeout = 0.15f;         // time in the air before free fall shows
    bool Grounded = true;              // the last ground check
    float GroundedOffset = -0.14f;     // the check sphere sits this far below the position (so above)
    float GroundedRadius = 0.28f;
    int GroundLayers = Layers::Bit(Layers::Default);
    engine::Ref<engine::Entity> CameraTarget;  // its rotation carries the camera's yaw and pitch
    float TopClamp = 70.0f;                    // highest pitch, degrees
    float BottomClamp = -30.0f;                // lowest pitch, degrees
    float CameraAngleOverride = 0.0f;          // added to the pitch on the camera target
    bool LockCameraPosition = false;           // ignores the look input
    engine::Ref<engine::Animator> _animator;
    // The camera whose yaw movement is relative to; the main camera's entity at the first frame
    // unless set before.
    engine::Ref<engine::Entity> _mainCamera;

    // Raised by the pause toggle: OnPause on the first press, OnContinue on the next, and so on.
    engine::Event<> OnPause;
    engine::Event<> OnContinue;

    void SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }
    float Sensitivity() const { return _sensitivity; }

    // The booster bus (subscribed at the first frame): Speed and Jump boosters act here,
    // Invisible ones are the hider's.
    void ModifierBoost(float boostValue, Booster& booster);
    void StopModifierBoost(Booster& booster);
    // A trampoline underfoot; each stop ends one start, so two overlapping trampolines need both exits.
    void ModifierJumpTrampolin(float newHeight);
    void StopModifierJumpTrampolin();
    // Direct stand-ins for the jump height and the speed, ended likewise one by one.
    void ModifierJump(float newHeight);
    void StopModiferJump();
    void ModifierSpeed(float newSpeed);
    void StopModifierSpeed();

    // The base walking speed of this side (from Configs at the first frame) and the speed in force.
    float DefaultSpeed() const { return _defaultSpeed; }
    float MoveSpeed() const;
    // The jump height in force.
    float CurrentJumpHeight() const;

    bool IsCurrentDeviceMouse() const;
    bool IsPaused() const { return _isPause; }
    float CameraTargetYaw() const { return _cameraTargetYaw; }
    float CameraTargetPitch() const { return _cameraTargetPitch; }
    float CurrentSpeed() const { return _speed; }
    float VerticalVelocity() const { return _jumpFall.verticalVelocity; }
    engine::CharacterMover* Controller() const { return _controller.Get(); }

    // Animation events of the character's clips (the controller listens to its animator's
    // "OnFootstep" and "OnLand" events itself). Both play as one-shots at the mover's centre,
    // outside the sound service, so the monsters never hear steps.
    void OnFootstep(const engine::AnimationEvent& animationEvent);
    void OnLand(const engine::AnimationEvent& animationEvent);

    // One step of the horizontal speed: within 0.1 of the target it is the target; otherwise it
    // moves towards target * inputMagnitude by deltaTime * changeRate (at most all the way),
    // rounded to three decimals.
    static float SpeedTowards(float current, float target, float inputMagnitude, float deltaTime,
                              float changeRate);
    // Whether a sphere of `radius` at `offset` below `own` touches ground of `layers`; the
    // character's own colliders (on `own` or under it) never count.
    static bool GroundUnder(const engine::Transform& own, float offset, float radius, int layers);
    // Wraps an angle once into (-360, 360) and clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    void JumpAndGravity(float deltaTime);
    void GroundedCheck();
    void Move(float deltaTime);
    void HandlePause();
    void CameraRotation();

    engine::Animator* LiveAnimator() const;
    void PlayAtCentre(const std::shared_ptr<const engine::AudioClip>& clip);

    float _cameraTargetYaw = 0.0f;
    float _cameraTargetPitch = 0.0f;
    float _speed = 0.0f;
    float _animationBlend = 0.0f;
    float _targetRotation = 0.0f;
    float _rotationVelocity = 0.0f;
    JumpFall _jumpFall{.launchFactor = 2.0f, .fallCountdownRate = 1.0f};
    float _sensitivity = 0.0f;  // the camera does not turn until the HUD sets it
    int _animIDSpeed = 0;
    int _animIDGrounded = 0;
    int _animIDMotionSpeed = 0;
    float _defaultSpeed = 0.0f;
    engine::Ref<engine::PlayerInput> _playerInput;
    engine::Ref<engine::CharacterMover> _controller;
    engine::Ref<CharacterInputs> _input;
    engine::Ref<AudioPooler> _audio;
    bool _isPause = false;
    CharacterModifiers modifiers_;
    engine::Subscription onApply_;
    engine::Subscription onStop_;
};
