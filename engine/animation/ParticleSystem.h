#pragma once
// A particle system simulated by the engine, with or without a window; the renderer only draws
// Particles(). The engine's animation system advances every active, enabled system once per frame in
// the Animation phase (World.h), by scaled time (or real time with useUnscaledTime).
//
// Play() starts a run at the entity's current position: a burst on the first step, then
// emissionRate particles per second for `duration` seconds (for ever when looping). Each particle
// starts inside a sphere of shapeRadius around the entity, flies off in a random direction at
// startSpeed, falls with gravityModifier times 9.81 m/s² and dies after startLifetime seconds.
// IsPlaying() is true from Play() until Stop(), or, without looping, until the duration has passed
// and the last particle has died; Stop() ends emission at once, and the particles already out live
// on (IsAlive()). When a run has ended and its last particle is gone, stopAction applies once:
// Disable deactivates the entity, Destroy destroys it. Deactivating the entity clears the system;
// playOnAwake plays it each time it becomes active.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    glm::vec4 color;
};

class ParticleSystem : public Component {
public:
    ParticleSystem();

    // Settings, as designers set them.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;
    float emissionRate = 10.0f;  // particles per second
    int burstCount = 0;          // particles at the start of a run
    int maxParticles = 100;
    float shapeRadius = 0.0f;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;

    void Play();  // harmless while playing
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances by deltaTime seconds; the animation system calls it each frame.
    void Simulate(float deltaTime);
    // One frame of the system: Simulate by this frame's time.
    void AdvanceFrame();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Emit(int count);
    void Finish();

    std::vector<Particle> particles_;
    RandomGenerator random_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    bool stopPending_ = false;  // a run has ended; stopAction waits for the last particle
    float runTime_ = 0.0f;
    float emissionCarry_ = 0.0f;
};

}  // namespace engine
