/*
 * Simulate does one step of the work: it ages and moves the living particles, removes the dead,
 * emits new ones and then checks whether the run is over. Play and Stop steer it through shared
 * flags, and stopPending_ holds stopAction back until Finish can apply it. OnActivate and
 * OnDeactivate join and leave the phase system that calls AdvanceFrame.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/PhaseSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"

namespace engine {

namespace {
using ParticleSimulation = PhaseSystem<ParticleSystem, Phase::Animation>;

// Each system draws from its own sequence, so effects never shift the draws of the global generator
// that game rules use; the sequences differ from system to system and repeat from run to run.
std::uint32_t NextParticleSeed() {
    static std::uint32_t next = 1;
    return next++;
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(NextParticleSeed()) {}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    burstDue_ = true;
    // Restarting while particles of a stopped run are still out cancels that run's pending
    // stopAction; the old particles live on.
    stopPending_ = false;
    runTime_ = 0.0f;
    emissionCarry_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    // Read before the flags are cleared, so that stopping an idle system does not arm stopAction.
    const bool wasRunning = playing_ || emitting_;
    playing_ = false;
    emitting_ = false;
    burstDue_ = false;
    if (clear) particles_.clear();
    if (wasRunning) stopPending_ = true;
    if (particles_.empty()) Finish();
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    if (!stopPending_) return;
    // Cleared before the action runs, so the action cannot apply twice if it leads back into this
    // system.
    stopPending_ = false;
    if (stopAction == ParticleStopAction::Disable)
        GetEntity().SetActive(false);
    else if (stopAction == ParticleStopAction::Destroy)
        GetWorld().Destroy(&GetEntity());
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = Transform().Position();
    const auto unit = [this] { return random_.NextFloatInclusive() * 2.0f - 1.0f; };
    // Particles beyond maxParticles are dropped, not owed to a later step.
    for (int n = 0; n < count && static_cast<int>(particles_.size()) < maxParticles; ++n) {
        // Braces evaluate their elements from left to right, which keeps the order of draws, and
        // so the sequence, repeatable.
        glm::vec3 direction{unit(), unit(), unit()};
        const float length = glm::length(direction);
        direction = length > 1e-4f ? direction / length : glm::vec3(0, 1, 0);
        const glm::vec3 offset = direction * shapeRadius * random_.NextFloatInclusive();
        particles_.push_back(
            {origin + offset, direction * startSpeed, 0.0f, startLifetime, startSize, startColor});
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    // A step of no time, as when scaled time stands still, leaves a due burst waiting.
    if (deltaTime <= 0.0f) return;
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            Emit(burstCount);
        }
        // Without looping, the last step emits only for what is left of the run: with duration 1,
        // runTime_ 0.9 and a step of 0.25, emitTime is 0.1.
        const float emitTime = looping ? deltaTime : std::max(0.0f, std::min(deltaTime, duration - runTime_));
        runTime_ += deltaTime;
        emissionCarry_ += emissionRate * emitTime;
        // Whole particles are emitted and the fraction is carried over: at 10 per second and steps
        // of 0.016, the seventh step reaches 1.12, emits one and keeps 0.12.
        const int count = static_cast<int>(std::floor(emissionCarry_));
        emissionCarry_ -= static_cast<float>(count);
        Emit(count);
        if (!looping && runTime_ >= duration) {
            emitting_ = false;
            stopPending_ = true;
        }
    }
    // Comes last because Finish may deactivate or destroy the entity.
    if (!emitting_ && particles_.empty() && (playing_ || stopPending_)) Finish();
}

void ParticleSystem::AdvanceFrame() {
    const TimeState& t = GetWorld().GetTime();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::OnActivate() {
    ParticleSimulation::Join(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDeactivate() {
    ParticleSimulation::Leave(*this);
    playing_ = false;
    emitting_ = false;
    // Deactivation drops a pending stopAction instead of applying it.
    stopPending_ = false;
    particles_.clear();
}

}  // namespace engine
