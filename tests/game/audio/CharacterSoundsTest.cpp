// Footsteps and the monster's idle growls.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/Footstep.h"
#include "game/audio/MonsterSound.h"
#include "support/AudioFixture.h"

using testing_support::TestClip;

namespace {
class CharacterSounds : public testing_support::AudioFixture {
protected:
    engine::AudioSource* source = world->CreateEntity("Model")->AddComponent<engine::AudioSource>();
};
}  // namespace

TEST_F(CharacterSounds, AFootstepPlaysOneOfItsClipsOnceAndNothingWithoutClips) {
    auto* step = source->GetEntity().AddComponent<Footstep>();
    step->_source = source;
    step->PlayFootstep();
    EXPECT_EQ(audio->VoiceCount(), 0);

    step->_footsteps = {TestClip(0.1, "a"), TestClip(0.1, "b"), TestClip(0.1, "c")};
    engine::Random::Seed(7);
    bool heard[3] = {};
    for (int i = 0; i < 30; ++i) {
        step->PlayFootstep();
        ASSERT_EQ(audio->VoiceCount(), 1);
        for (int c = 0; c < 3; ++c) heard[c] |= !speaker->VoicesOf(*step->_footsteps[c]).empty();
        source->Stop();
    }
    EXPECT_TRUE(heard[0] && heard[1] && heard[2]);  // every clip is drawn
}

TEST_F(CharacterSounds, GrowlsComeAfterARandomPauseThenWaitForTheClipAndStandStillWhilePaused) {
    auto* monster = source->GetEntity().AddComponent<MonsterSound>();
    monster->audioSource = source;
    monster->clips = {TestClip(0.5, "growl")};
    monster->period = {1.0f, 1.0f};
    Step(0.1);  // first frame: the routine starts and waits 1 s
    Steps(9, 0.1);
    EXPECT_FALSE(source->IsPlaying());
    Steps(2, 0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(monster->currentClip, monster->clips[0]);

    // Paused: no scaled time passes, so no further growl comes however long it lasts.
    world->SetTimeScale(0.0f);
    Steps(40, 0.1);
    EXPECT_FALSE(source->IsPlaying());
    world->SetTimeScale(1.0f);
    Steps(12, 0.1);  // the rest of the clip's length, then the 1 s pause: at least 1.4 s to go
    EXPECT_FALSE(source->IsPlaying());
    Steps(6, 0.1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(CharacterSounds, AMonsterWithoutClipsStaysQuietAndSaysSo) {
    engine::LogCapture log;
    auto* monster = source->GetEntity().AddComponent<MonsterSound>();
    monster->audioSource = source;
    monster->period = {0.0f, 0.0f};
    Steps(5, 0.1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no clips"));
}
