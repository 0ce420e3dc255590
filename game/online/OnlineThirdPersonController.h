#pragma once
// Third-person movement of an online avatar on the engine's character mover, run in the network
// tick on the peer that owns the avatar (its state and input authority): walking relative to the
// main camera, jumping and gravity, the ground check, the camera target's yaw and pitch, the speed
// and jump boosters and trampolines, the footstep and landing sounds.
//
// It follows the offline controller with these differences: it runs only on the owner, only while
// the match spawner's gate is open and, for a hider, only until caught; its time step is the tick's
// (turn smoothing takes the frame time); the jump is latched every frame while the jump input is
// held and the jump timeout has run out, and consumed at the end of each tick that runs; the jump
// speed is sqrt(JumpHeight * -3 * Gravity); the fall timeout runs at three times the tick time; the
// speed changes at five times the rate; there is no analog speed. The base speed is the side last
// chosen in the menu, the same for both roles.
//
// Speed and jump height are derived as offline: the base value, replaced by the newest modifier in
// force (a running booster, a trampoline underfoot, a direct one), and the base again when they end.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/PlayerInput.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/physics/CharacterMover.h"
#include "game/game/Layers.h"
#include "game/mechanics/TrampolineJumper.h"
#include "game/player/CharacterModifiers.h"
#include "game/player/ThirdPersonController.h"

class AudioPooler;
class Booster;
class OnlinePlayerDie;

namespace Network {

class OnlinePlayerInput;

class OnlineThirdPersonController : public engine::NetworkBehaviour, public TrampolineJumper {
public:
    // ---- template values ----
    float RotationSmoothTime = 0.5f;
    float SpeedChangeRate = 10.0f;
    std::shared_ptr<const engine::AudioClip> LandingAudioClip;
    std::vector<std::shared_ptr<const engine::AudioClip>> FootstepAudioClips;
    float FootstepAudioVolume = 0.5f;
    float JumpHeight = 2.0f;  // metres; the base value that modifiers stand in for
    float Gravity = -10.0f;
    float JumpTimeout = 0.5f;
    float FallTimeout = 0.15f;  // counted at three times the tick time
    bool Grounded = true;
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.28f;
    int GroundLayers = Layers::Bit(Layers::Default);
    engine::Ref<engine::Entity> CameraTarget;
    float TopClamp = 70.0f;
    float BottomClamp = -30.0f;
    float CameraAngleOverride = 0.0f;
    bool LockCameraPosition = false;
    bool isMonster = false;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Entity> camerapoint;  // where the main camera is attached
    engine::Ref<OnlinePlayerInput> input;
    engine::Ref<engine::Entity> cameraFollow;  // not used by the controller
    // The camera movement is relative to; at set-up the main camera's object unless set before
    // (then it is attached under `camerapoint`).
    engine::Ref<engine::Entity> _mainCamera;

    engine::Event<> OnPause;
    engine::Event<> OnContinue;

    void SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }
    float Sensitivity() const { return _sensitivity; }

    void ModifierBoost(float boostValue, Booster& booster);
    void StopModifierBoost(Booster& booster);
    void ModifierJumpTrampolin(float newHeight) override;
    void StopModifierJumpTrampolin() override;
    void ModifierJump(float newHeight);
    void StopModiferJump();
    void ModifierSpeed(float newSpeed);
    void StopModifierSpeed();

    void SetNullParentCamera();
    void Pause();
    bool IsCurrentDeviceMouse() const;
    static float ClampAngle(float lfAngle, float lfMin, float lfMax);

    void OnFootstep(const engine::AnimationEvent& animationEvent);
    void OnLand(const engine::AnimationEvent& animationEvent);

    // ---- what it is doing (tests, the HUD) ----
    float DefaultSpeed() const { return _defaultSpeed; }
    float MoveSpeed() const { return modifiers_.Speed(_defaultSpeed); }
    float CurrentJumpHeight() const { return modifiers_.JumpHeight(JumpHeight); }
    float CurrentSpeed() const { return _speed; }
    float VerticalVelocity() const { return _jumpFall.verticalVelocity; }
    float CameraTargetYaw() const { return _cameraTargetYaw; }
    float CameraTargetPitch() const { return _cameraTargetPitch; }
    bool JumpPressed() const { return jumpPressed; }
    bool IsPaused() const { return _isPause; }
    // The controller moves the avatar this tick: owner, gate open, not caught.
    bool Runs() const;

    void OnSpawned() override;
    void OnNetworkTick() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    void HashParameters();
    void JumpAndGravity(float deltaTime);
    void GroundedCheck();
    void Move(float deltaTime);
    void CameraRotation();
    bool MayTurnCamera() const;
    engine::Animator* LiveAnimator() const;
    void PlayAtCentre(const std::shared_ptr<const engine::AudioClip>& clip);

    float _cameraTargetYaw = 0.0f;
    float _cameraTargetPitch = 0.0f;
    float _speed = 0.0f;
    float _animationBlend = 0.0f;
    float _targetRotation = 0.0f;
    float _rotationVelocity = 0.0f;
    JumpFall _jumpFall{.launchFactor = 3.0f, .fallCountdownRate = 3.0f};
    float _sensitivity = 0.0f;
    int _animIDSpeed = 0;
    int _animIDGrounded = 0;
    int _animIDMotionSpeed = 0;
    float _defaultSpeed = 0.0f;
    engine::Ref<engine::PlayerInput> _playerInput;
    engine::Ref<engine::CharacterMover> _controller;
    engine::Ref<AudioPooler> _audio;
    engine::Ref<OnlinePlayerDie> _playerDie;
    bool _isPause = false;
    bool jumpPressed = false;
    bool setUp_ = false;
    CharacterModifiers modifiers_;
    engine::Subscription onApply_;
    engine::Subscription onStop_;
};

}  // namespace Network
