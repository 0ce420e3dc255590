#include "game/online/OnlineThirdPersonController.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "game/online/OnlinePlayerDie.h"
#include "game/online/OnlinePlayerInput.h"
#include "game/rules/Booster.h"

namespace Network {
namespace {
bool IsZero(glm::vec2 v) { return glm::dot(v, v) < 1e-10f; }
using Stat = CharacterModifiers::Stat;
using Source = CharacterModifiers::Source;
}  // namespace

// ---- set-up, when spawned on the network ----

void OnlineThirdPersonController::HashParameters() {
    _animIDSpeed = engine::Animator::StringToHash("Speed");
    _animIDGrounded = engine::Animator::StringToHash("Grounded");
    _animIDMotionSpeed = engine::Animator::StringToHash("MotionSpeed");
}

void OnlineThirdPersonController::OnSpawned() {
    if (HasStateAuthority()) HashParameters();
    engine::Entity& self = GetEntity();
    if (!HasInputAuthority()) {
        // Another player's avatar: this peer's keyboard, mouse and gamepad are not its.
        if (auto* devices = self.GetComponent<engine::PlayerInput>()) devices->SetEnabled(false);
        return;
    }
    _controller = self.GetComponent<engine::CharacterMover>();
    if (!isMonster) _playerDie = self.GetComponent<OnlinePlayerDie>();
    _playerInput = self.GetComponent<engine::PlayerInput>();
    if (!_controller)
        engine::Log::Error(engine::Str("OnlineThirdPersonController: no character mover on ", self.Name()));

    if (!_mainCamera) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            _mainCamera = &camera->GetEntity();
            if (engine::Entity* point = camerapoint.Get()) {
                _mainCamera->Transform().SetParent(&point->Transform(), false);
                _mainCamera->Transform().SetLocalPosition(glm::vec3(0.0f));
            }
        }
    }
    if (engine::Entity* target = CameraTarget.Get()) _cameraTargetYaw = target->Transform().EulerAngles().y;
    HashParameters();
    _jumpFall.Reset(JumpTimeout, FallTimeout);

    const Configs defaults;
    EntryPoint* root = EntryPoint::Instance();
    if (root) _audio = root->AudioPooler();
    const Configs& configs = root ? root->Configs() : defaults;
    // The side last chosen in the menu, whichever role the match gave this avatar.
    const bool nibbet = !root || root->GameplayType == GameplayType::Nibbet;
    _defaultSpeed = nibbet ? configs.nibbetSpeed : configs.monsterSpeed;

    onApply_ = Booster::onApplyBoost->Subscribe(
        [this](float value, Booster& booster) { ModifierBoost(value, booster); });
    onStop_ = Booster::onStopApplyBoost->Subscribe([this](Booster& booster) { StopModifierBoost(booster); });
    _sensitivity = configs.desktopDefaultSens;

    if (engine::Animator* animator = _animator.Get()) {
        animator->ClipEvent("OnFootstep").AddListener(*this, [this](const engine::AnimationEvent& e) {
            OnFootstep(e);
        });
        animator->ClipEvent("OnLand").AddListener(*this,
                                                  [this](const engine::AnimationEvent& e) { OnLand(e); });
    }
    setUp_ = true;
}

void OnlineThirdPersonController::OnDestroyed() {
    onApply_.Reset();
    onStop_.Reset();
}

// ---- every frame and tick ----

void OnlineThirdPersonController::OnFrame() {
    // Latched here, consumed by the next tick that runs: a press between two ticks is not lost.
    if (const OnlinePlayerInput* holder = input.Get())
        if (holder->JumpInput && _jumpFall.jumpTimeoutDelta <= 0.0f) jumpPressed = true;
}

bool OnlineThirdPersonController::Runs() const {
    if (!setUp_) return false;
    if (!isMonster) {
        const OnlinePlayerDie* die = _playerDie.Get();
        if (die && die->IsDie()) return false;
    }
    const engine::NetworkObject* object = Object();
    return object && object->IsValid() && HasStateAuthority() && OnLinePlayerSpawner::MovementOpen();
}

void OnlineThirdPersonController::OnNetworkTick() {
    if (!Runs()) return;
    modifiers_.DropLapsedBoosters();
    const float deltaTime = Runner()->DeltaTime();
    JumpAndGravity(deltaTime);
    GroundedCheck();
    Move(deltaTime);
    if (engine::Entity* camera = _mainCamera.Get())
        if (engine::Entity* target = CameraTarget.Get())
            camera->Transform().LookAt(target->Transform().Position());
    jumpPressed = false;
}

engine::Animator* OnlineThirdPersonController::LiveAnimator() const {
    engine::Animator* animator = _animator.Get();
    return animator && animator->Controller() ? animator : nullptr;
}

void OnlineThirdPersonController::JumpAndGravity(float deltaTime) {
    // The press was latched against the jump timeout when it was read.
    _jumpFall.Step(Grounded, jumpPressed, CurrentJumpHeight(), Gravity, JumpTimeout, FallTimeout,
                   LiveAnimator(), _audio.Get(), deltaTime);
}

void OnlineThirdPersonController::GroundedCheck() {
    Grounded = ThirdPersonController::GroundUnder(Transform(), GroundedOffset, GroundedRadius, GroundLayers);
    if (engine::Animator* animator = LiveAnimator()) animator->SetBool(_animIDGrounded, Grounded);
}

void OnlineThirdPersonController::Move(float deltaTime) {
    engine::CharacterMover* mover = _controller.Get();
    if (!mover || !mover->Enabled()) return;
    const OnlinePlayerInput* holder = input.Get();
    const glm::vec2 move = holder ? holder->MoveInput : glm::vec2(0.0f);

    const float targetSpeed = IsZero(move) ? 0.0f : MoveSpeed();
    glm::vec3 direction(move.x, 0.0f, move.y);
    const float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : glm::vec3(0.0f);
    const float inputMagnitude = glm::length(direction);  // 1 with any input: no analog speed

    const glm::vec3 velocity = mover->Velocity();
    const float currentSpeed = glm::length(glm::vec2(velocity.x, velocity.z));
    _speed = ThirdPersonController::SpeedTowards(currentSpeed, targetSpeed, inputMagnitude, deltaTime,
                                                 SpeedChangeRate * 5.0f);

    _animationBlend += (targetSpeed - _animationBlend) * engine::Math::Clamp01(deltaTime * SpeedChangeRate);
    if (_animationBlend < 0.01f) _animationBlend = 0.0f;

    if (!IsZero(move)) {
        const float cameraYaw = _mainCamera ? _mainCamera->Transform().EulerAngles().y : 0.0f;
        _targetRotation = glm::degrees(std::atan2(direction.x, direction.z)) + cameraYaw;
        // The turn is smoothed on the frame time, as the avatar is shown every frame.
        const float yaw =
            engine::Math::SmoothDampAngle(Transform().EulerAngles().y, _targetRotation, _rotationVelocity,
                                          RotationSmoothTime, engine::Time::DeltaTime());
        Transform().SetRotation(engine::Math::EulerToQuat({0.0f, yaw, 0.0f}));
    }

    const glm::vec3 moveDirection =
        glm::normalize(engine::Math::EulerToQuat({0.0f, _targetRotation, 0.0f}) * glm::vec3(0, 0, 1));
    mover->Move(moveDirection * (_speed * deltaTime) +
                glm::vec3(0.0f, _jumpFall.verticalVelocity * deltaTime, 0.0f));

    if (engine::Animator* animator = LiveAnimator()) {
        animator->SetFloat(_animIDSpeed, _animationBlend);
        animator->SetFloat(_animIDMotionSpeed, inputMagnitude);
    }
}

// ---- the camera target, after every frame's updates ----

bool OnlineThirdPersonController::MayTurnCamera() const {
    if (!IsSpawned() || !HasStateAuthority() || !OnLinePlayerSpawner::MovementOpen()) return false;
    const OnlinePlayerDie* die = _playerDie.Get();
    return isMonster || !die || !die->IsDie();
}

void OnlineThirdPersonController::OnLateFrame() {
    if (MayTurnCamera()) CameraRotation();
}

void OnlineThirdPersonController::CameraRotation() {
    const OnlinePlayerInput* holder = input.Get();
    if (holder && !LockCameraPosition) {
        _cameraTargetYaw += holder->LookInput.x * _sensitivity;
        _cameraTargetPitch += holder->LookInput.y * _sensitivity;
    }
    _cameraTargetYaw =
        ClampAngle(_cameraTargetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    _cameraTargetPitch = ClampAngle(_cameraTargetPitch, BottomClamp, TopClamp);
    if (engine::Entity* target = CameraTarget.Get())
        target->Transform().SetRotation(
            engine::Math::EulerToQuat({_cameraTargetPitch + CameraAngleOverride, _cameraTargetYaw, 0.0f}));
}

float OnlineThirdPersonController::ClampAngle(float lfAngle, float lfMin, float lfMax) {
    return ThirdPersonController::ClampAngle(lfAngle, lfMin, lfMax);
}

// ---- the rest of its operations ----

void OnlineThirdPersonController::SetNullParentCamera() {
    if (engine::Entity* camera = _mainCamera.Get()) camera->Transform().SetParent(nullptr);
}

void OnlineThirdPersonController::Pause() {
    const OnlinePlayerInput* holder = input.Get();
    if (!holder || !holder->PauseInput()) return;
    const bool wasPaused = _isPause;
    _isPause = !_isPause;
    if (!wasPaused)
        OnPause.Raise();
    else
        OnContinue.Raise();
}

bool OnlineThirdPersonController::IsCurrentDeviceMouse() const {
    const engine::PlayerInput* playerInput = _playerInput.Get();
    return playerInput && playerInput->CurrentControlScheme() == "KeyboardMouse";
}

void OnlineThirdPersonController::ModifierBoost(float boostValue, Booster& booster) {
    modifiers_.OnBoost(boostValue, booster);
}
void OnlineThirdPersonController::StopModifierBoost(Booster& booster) { modifiers_.OnStopBoost(booster); }
void OnlineThirdPersonController::ModifierJumpTrampolin(float newHeight) {
    modifiers_.Add(Stat::Jump, Source::Trampoline, newHeight);
}
void OnlineThirdPersonController::StopModifierJumpTrampolin() {
    modifiers_.End(Stat::Jump, Source::Trampoline);
}
void OnlineThirdPersonController::ModifierJump(float newHeight) {
    modifiers_.Add(Stat::Jump, Source::Direct, newHeight);
}
void OnlineThirdPersonController::StopModiferJump() { modifiers_.End(Stat::Jump, Source::Direct); }
void OnlineThirdPersonController::ModifierSpeed(float newSpeed) {
    modifiers_.Add(Stat::Speed, Source::Direct, newSpeed);
}
void OnlineThirdPersonController::StopModifierSpeed() { modifiers_.End(Stat::Speed, Source::Direct); }

// ---- sounds of the clips: only the owner took the mover, so only there they sound ----

void OnlineThirdPersonController::PlayAtCentre(const std::shared_ptr<const engine::AudioClip>& clip) {
    const engine::CharacterMover* mover = _controller.Get();
    if (!clip || !mover) return;
    engine::AudioSystem::Of(GetWorld())
        .PlayClipAtPoint(clip, mover->Transform().TransformPoint(mover->Center()), FootstepAudioVolume);
}

void OnlineThirdPersonController::OnFootstep(const engine::AnimationEvent& /*animationEvent*/) {
    // Our animator plays one state at a time at full weight, so every event's clip counts.
    if (FootstepAudioClips.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(FootstepAudioClips.size()));
    PlayAtCentre(FootstepAudioClips[static_cast<std::size_t>(index)]);
}

void OnlineThirdPersonController::OnLand(const engine::AnimationEvent& /*animationEvent*/) {
    PlayAtCentre(LandingAudioClip);
}

}  // namespace Network
