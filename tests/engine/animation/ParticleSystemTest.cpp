// Particle systems simulated headless: runs, stop, time, stop actions.
#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
// Sets up a run whose counts can be worked out by hand: with steps of 0.125 s, emission lasts four
// steps, a particle lives for four, and the rate of 8 per second adds one per step to the burst of
// 5. Without a start speed, gravity alone moves the particles.
class Particles : public testing_support::WorldFixture {
protected:
    Entity* entity = world->CreateEntity("Puff");
    ParticleSystem* fx = entity->AddComponent<ParticleSystem>();

    void SetUp() override {
        fx->duration = 0.5f;
        fx->startLifetime = 0.5f;
        fx->burstCount = 5;
        fx->emissionRate = 8.0f;  // one particle per 0.125 s step
        fx->startSpeed = 0.0f;
        fx->gravityModifier = 1.0f;
    }
};
}  // namespace

TEST_F(Particles, ARunBurstsAtThePositionEmitsForItsDurationAndEndsWhenTheLastParticleDies) {
    entity->Transform().SetPosition({3, 4, 5});
    EXPECT_FALSE(fx->IsPlaying());
    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    Step(0.125);
    ASSERT_EQ(fx->ParticleCount(), 6);  // the burst and one step of emission
    // The exact comparison works because a particle is not yet moved in the step that creates it.
    EXPECT_EQ(fx->Particles()[0].position, glm::vec3(3, 4, 5));
    Step(0.125);
    EXPECT_LT(fx->Particles()[0].position.y, 4.0f);  // falling
    Steps(2, 0.125);                                 // 0.5 s: emission is over
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->IsPlaying());
    // The burst of 5 and one particle from each of the four steps make 9, none of them old enough
    // to die.
    EXPECT_EQ(fx->ParticleCount(), 9);
    Step(0.125);
    // The six particles of the first step go together, which leaves those of steps two to four.
    EXPECT_EQ(fx->ParticleCount(), 3);  // the first ones have lived their 0.5 s
    // One particle dies in each of these steps. The last one, from step four, dies in step eight,
    // and only then does the run end.
    Steps(2, 0.125);
    EXPECT_TRUE(fx->IsPlaying());
    Step(0.125);
    EXPECT_FALSE(fx->IsAlive());
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(Particles, StopEndsPlayingAtOnceWhileTheParticlesOutLiveOn) {
    // Looping takes away the end by duration, so only Stop can end the run here.
    fx->looping = true;
    fx->Play();
    Step(0.125);
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(fx->IsAlive());
    const int out = fx->ParticleCount();
    Step(0.125);
    EXPECT_EQ(fx->ParticleCount(), out);  // nothing new
    // Passing true also removes the particles that are still out, whereas the plain call above
    // lets them live on.
    fx->Stop(true);
    EXPECT_EQ(fx->ParticleCount(), 0);
    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(Particles, ScaledTimeStandsStillAtTimeScaleZeroUnlessTheSystemUsesRealTime) {
    world->SetTimeScale(0.0f);
    fx->Play();
    Steps(3, 0.125);
    // Even the burst waits for time to pass, so nothing appears while paused.
    EXPECT_EQ(fx->ParticleCount(), 0);
    // The run started under the pause goes on with real time: the burst of 5 and one emitted
    // particle.
    fx->useUnscaledTime = true;
    Step(0.125);
    EXPECT_EQ(fx->ParticleCount(), 6);
}

TEST_F(Particles, StopActionDisableDeactivatesTheEntityOnceTheRunHasEnded) {
    fx->stopAction = ParticleStopAction::Disable;
    fx->Play();
    // After seven steps the last particle is still alive, so the entity must stay active until the
    // eighth.
    Steps(7, 0.125);
    EXPECT_TRUE(entity->ActiveSelf());
    Step(0.125);
    EXPECT_FALSE(entity->ActiveSelf());
    fx->playOnAwake = true;
    // The flag was set while the entity was inactive; activating it is what starts the new run.
    entity->SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    entity->SetActive(false);  // deactivating clears the system
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 0);
}

TEST_F(Particles, NeverHoldMoreThanMaxParticles) {
    fx->maxParticles = 3;
    fx->Play();
    Step(0.125);
    // The limit cuts off the burst itself: 3 of its 5 particles are made and emission adds none.
    EXPECT_EQ(fx->ParticleCount(), 3);
}
