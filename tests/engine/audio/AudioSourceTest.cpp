// Sources, one-shots, listeners and the time and mix of voices, heard through the silent back end.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "support/AudioFixture.h"

using engine::AudioSource;
using testing_support::TestClip;

namespace {
// Plays sounds in a test world and reads the resulting voices back, where audio is the system that
// owns them and speaker the silent back end it drives. A source starts voices, and a Step moves
// their time on, drops those that have ended and refreshes the mix of the rest from source, mixer
// group and listener. Nothing ends by waiting, so a test has to step past the clip's length.
class AudioSources : public testing_support::AudioFixture {
protected:
    // Without a clip the source can still play one-shots, and these are then the only voices to
    // count.
    AudioSource* MakeSource(std::shared_ptr<const engine::AudioClip> clip = nullptr,
                            glm::vec3 at = glm::vec3(0)) {
        engine::Entity* e = world->CreateEntity("Speaker");
        e->Transform().SetPosition(at);
        auto* s = e->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    // A failed EXPECT does not end the test, so an empty list must still give a valid reference;
    // the static default mix serves for that. Otherwise the reference points into the live voice
    // and should not be kept across a Step or a Stop.
    const engine::VoiceMix& OnlyMix() {
        static const engine::VoiceMix none;
        EXPECT_EQ(speaker->VoiceCount(), 1);
        auto voices = speaker->VoicesOf(*lastClip);
        return voices.empty() ? none : voices.front()->mix;
    }
    // The clip OnlyMix looks up. It is dereferenced there, so a test sets it before the first
    // call.
    std::shared_ptr<const engine::AudioClip> lastClip;
};
}  // namespace

TEST_F(AudioSources, PlayLastsTheClipLengthOnRealTimeEvenWhenTheGameIsPaused) {
    AudioSource* s = MakeSource(TestClip(0.5));
    // Game time stands still from here on, so the voice can only end if it runs on real time.
    world->SetTimeScale(0.0f);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // Reaches 0.4 s of the 0.5 s clip; the 0.2 s step after it goes past the end.
    Steps(4, 0.1);
    EXPECT_TRUE(s->IsPlaying());
    Step(0.2);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(speaker->VoiceCount(), 0);
}

TEST_F(AudioSources, OneShotsOverlapAndCountAsPlayingUntilTheLastEnds) {
    AudioSource* s = MakeSource();
    auto ding = TestClip(0.3, "ding");
    s->PlayOneShot(ding);
    Step(0.1);
    s->PlayOneShot(ding);
    EXPECT_EQ(speaker->VoicesOf(*ding).size(), 2u);
    Step(0.25);  // the first has ended, the second is 0.25 s in
    EXPECT_EQ(speaker->VoicesOf(*ding).size(), 1u);
    EXPECT_TRUE(s->IsPlaying());
    // Takes the second one-shot to 0.35 s, past its 0.3 s.
    Step(0.1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSources, PlayRestartsTheSourcesClipAndLeavesOneShotsAlone) {
    auto song = TestClip(1.0, "song");
    auto ding = TestClip(1.0, "ding");
    AudioSource* s = MakeSource(song);
    s->Play();
    s->PlayOneShot(ding);
    Step(0.5);
    // Moves the end of the song from 1.0 s to 1.5 s. The count of one below shows that the old
    // voice was replaced, not joined by another.
    s->Play();
    EXPECT_EQ(speaker->VoicesOf(*song).size(), 1u);
    EXPECT_EQ(speaker->VoicesOf(*ding).size(), 1u);
    Step(0.7);  // 1.2 s after the first Play: only a restarted clip still plays, the one-shot ended
    EXPECT_EQ(speaker->VoicesOf(*song).size(), 1u);
    EXPECT_TRUE(speaker->VoicesOf(*ding).empty());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSources, StopEndsTheClipAndEveryOneShot) {
    AudioSource* s = MakeSource(TestClip(1.0));
    s->Play();
    s->PlayOneShot(TestClip(1.0));
    s->PlayOneShot(TestClip(1.0));
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(speaker->VoiceCount(), 0);
}

TEST_F(AudioSources, ALoopPlaysOnUntilItIsTurnedOff) {
    AudioSource* s = MakeSource(TestClip(0.25));
    s->loop = true;
    s->Play();
    // One second is four full passes of the 0.25 s clip.
    Steps(10, 0.1);
    EXPECT_TRUE(s->IsPlaying());
    // Voices are looked up by number, and the first one started here is 1. The null test comes
    // first, so a missing voice fails the check instead of crashing.
    EXPECT_TRUE(speaker->Find(1) && speaker->Find(1)->mix.loop);
    s->loop = false;  // it ends at the end of the current pass
    // At most one pass of 0.25 s is left, so 0.3 s is enough wherever in the clip the loop was
    // turned off.
    Steps(3, 0.1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSources, DeactivatedOrDestroyedSourcesFallSilentAndInactiveOnesRefuse) {
    engine::LogCapture log;
    AudioSource* s = MakeSource(TestClip(1.0));
    s->Play();
    s->GetEntity().SetActive(false);
    // Checked without a Step in between: deactivation silences the source at once.
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_EQ(speaker->VoiceCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "inactive"));

    s->GetEntity().SetActive(true);
    s->PlayOneShot(TestClip(1.0));
    engine::Destroy(&s->GetEntity());
    // Destroy is followed by a frame before the counts are read. Both are read, because a voice
    // could be gone from the back end and still be listed in the system.
    Step();
    EXPECT_EQ(speaker->VoiceCount(), 0);
    EXPECT_EQ(audio->VoiceCount(), 0);
}

TEST_F(AudioSources, MissingOrEmptyClipsPlayNothing) {
    engine::LogCapture log;
    AudioSource* s = MakeSource();
    s->Play();
    s->PlayOneShot(nullptr);
    s->PlayOneShot(engine::AudioClip::FromFloat("empty", 1, 1000, {}));
    EXPECT_FALSE(s->IsPlaying());
    // Three calls play nothing but only two warnings are logged, so one of these cases is silent.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(AudioSources, PausedAudioHoldsItsTimeAndTheListenerPausesWithTheApplication) {
    world->CreateEntity("Ears")->AddComponent<engine::AudioListener>();
    AudioSource* s = MakeSource(TestClip(0.5));
    s->Play();
    world->SetApplicationPaused(true);
    EXPECT_TRUE(audio->Paused());
    EXPECT_TRUE(speaker->Paused());
    // One second passes, twice the clip's length, and the voice must not use any of it up.
    Steps(10, 0.1);
    EXPECT_TRUE(s->IsPlaying());
    world->SetApplicationPaused(false);
    EXPECT_FALSE(speaker->Paused());
    // The whole 0.5 s was still left at the resume, so 0.6 s brings it to its end.
    Steps(6, 0.1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSources, GainIsVolumeTimesOneShotScaleTimesMixerGroup) {
    engine::AudioMixer mixer;
    auto effects = mixer.AddGroup("Effects");
    mixer.ExposeVolume("soundsVolume", effects);
    mixer.SetFloat("soundsVolume", -20.0f);
    AudioSource* s = MakeSource();
    s->volume = 0.5f;
    s->output = effects;
    lastClip = TestClip(1.0);
    s->PlayOneShot(lastClip, 0.8f);
    // -20 dB is a factor of 0.1, which makes the product 0.04.
    EXPECT_NEAR(OnlyMix().gain, 0.5f * 0.8f * 0.1f, 1e-6f);
    EXPECT_EQ(OnlyMix().direction, glm::vec3(0.0f));  // 2D
    // Changes reach a voice that plays, from the next frame on.
    mixer.SetFloat("soundsVolume", engine::kMinDecibels);
    Step();
    EXPECT_EQ(OnlyMix().gain, 0.0f);
    EXPECT_TRUE(s->IsPlaying());  // silent, but still running
}

TEST_F(AudioSources, PlacedSoundsFadeWithDistanceAndComeFromTheirSideOfTheListener) {
    struct Case {
        glm::vec3 at;
        float listenerYaw;
        float blend;
        float gain;
        // Given in the listener's own axes, x to the right and z ahead. With a yaw of 90 degrees,
        // a source at {10, 0, 0} therefore lies at {0, 0, 1}. A zero vector means no direction, as
        // in 2D, and at half blend the result is the unit vector midway between ahead and right.
        glm::vec3 direction;
    };
    // The placed gain is the minimum distance divided by the distance, with the distance held
    // between 1 and 100: 4 m gives 0.25, and 200 m counts as 100 and gives 0.01. The blend then
    // mixes that with the flat gain of 1, so 0.5 at 10 m gives 0.5 * 1 + 0.5 * 0.1 = 0.55.
    const Case cases[] = {
        {{0.5f, 0, 0}, 0, 1, 1.0f, {1, 0, 0}},  // within the minimum distance
        {{10, 0, 0}, 0, 1, 0.1f, {1, 0, 0}},    // on the right
        {{0, 0, -4}, 0, 1, 0.25f, {0, 0, -1}},  // behind
        {{10, 0, 0}, 90, 1, 0.1f, {0, 0, 1}},   // the listener has turned toward it
        {{200, 0, 0}, 0, 1, 0.01f, {1, 0, 0}},  // beyond the maximum distance it fades no more
        {{10, 0, 0}, 0, 0, 1.0f, {0, 0, 0}},    // 2D: the same everywhere
        {{10, 0, 0}, 0, 0.5f, 0.55f, {0.70711f, 0, 0.70711f}},
    };
    engine::Entity* ears = world->CreateEntity("Ears");
    ears->AddComponent<engine::AudioListener>();
    for (const Case& c : cases) {
        // Turned before the sound starts, because the loop never steps: the mix checked is the one
        // worked out when the voice begins.
        ears->Transform().SetEulerAngles({0, c.listenerYaw, 0});
        AudioSource* s = MakeSource(nullptr, c.at);
        s->spatialBlend = c.blend;
        s->minDistance = 1;
        s->maxDistance = 100;
        lastClip = TestClip(1.0);
        s->PlayOneShot(lastClip);
        const engine::VoiceMix mix = OnlyMix();
        EXPECT_NEAR(mix.gain, c.gain, 1e-4f) << c.at.x << "," << c.at.z << " yaw " << c.listenerYaw;
        EXPECT_NEAR(glm::length(mix.direction - c.direction), 0.0f, 1e-4f) << c.at.x << "," << c.at.z;
        // OnlyMix expects exactly one voice, so this case's sound has to go before the next one
        // starts.
        s->Stop();
    }
}

TEST_F(AudioSources, AVoiceFollowsItsMovingSource) {
    world->CreateEntity("Ears")->AddComponent<engine::AudioListener>();
    lastClip = TestClip(1.0);
    AudioSource* s = MakeSource(nullptr, {2, 0, 0});
    s->spatialBlend = 1;
    s->PlayOneShot(lastClip);
    // No minimum distance is set here. The default of 1 m gives 1/2 at 2 m, and 1/8 at the 8 m
    // used below.
    EXPECT_NEAR(OnlyMix().gain, 0.5f, 1e-5f);
    s->GetEntity().Transform().SetPosition({0, 0, 8});
    Step();
    EXPECT_NEAR(OnlyMix().gain, 0.125f, 1e-5f);
    EXPECT_NEAR(OnlyMix().direction.z, 1.0f, 1e-5f);
}

TEST_F(AudioSources, TheListenerActivatedLastIsHeardFromUntilItGoes) {
    world->CreateEntity("Kept")->AddComponent<engine::AudioListener>();
    engine::Entity* camera = world->CreateEntity("Camera");
    camera->Transform().SetPosition({0, 0, 10});
    camera->AddComponent<engine::AudioListener>();
    lastClip = TestClip(1.0);
    AudioSource* s = MakeSource(nullptr, {0, 0, 8});
    s->spatialBlend = 1;
    s->PlayOneShot(lastClip);
    EXPECT_NEAR(OnlyMix().gain, 0.5f, 1e-5f);  // 2 m from the camera
    engine::Destroy(camera);
    // The frame is needed twice over: for the camera to go, and for the playing voice to be mixed
    // again from the remaining listener.
    Step();
    EXPECT_NEAR(OnlyMix().gain, 0.125f, 1e-5f);  // 8 m from the kept one
}

TEST_F(AudioSources, ClipAtAPointPlaysOnceWithoutASource) {
    engine::LogCapture log;
    lastClip = TestClip(0.2);
    audio->PlayClipAtPoint(lastClip, {0, 0, 4}, 0.5f);
    // The volume of 0.5 times 1/4 for a distance of 4 m. The test adds no listener, so that
    // distance is measured from the origin.
    EXPECT_NEAR(OnlyMix().gain, 0.5f * 0.25f, 1e-5f);
    Steps(3, 0.1);
    EXPECT_EQ(audio->VoiceCount(), 0);
    audio->PlayClipAtPoint(nullptr, {0, 0, 0});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(AudioSources, AnotherBackEndTakesOverThePlayingVoicesWhereTheyAre) {
    AudioSource* s = MakeSource(TestClip(1.0));
    s->Play();
    Step(0.4);
    auto next = std::make_unique<engine::SilentAudioBackend>();
    // Install takes ownership of the back end, so the pointer has to be taken before the move. It
    // stays usable while the system keeps that back end.
    engine::SilentAudioBackend* nextSpeaker = next.get();
    engine::AudioSystem& same = engine::AudioSystem::Install(*world, std::move(next));
    // Installing into a world that already has audio swaps the back end and keeps the system, so
    // references to the system stay valid. From here on the test asks the new back end, not the
    // fixture's speaker.
    EXPECT_EQ(&same, audio);
    // The next check calls front(), which must not run on an empty list.
    ASSERT_EQ(nextSpeaker->VoiceCount(), 1);
    EXPECT_NEAR(nextSpeaker->VoicesOf(*s->clip).front()->startOffset, 0.4, 1e-6);
    EXPECT_TRUE(s->IsPlaying());
}

TEST(AudioSystem, EachWorldHasItsOwnAndASilentOneByDefault) {
    auto clock = std::make_shared<engine::FakeClock>();
    auto first = std::make_unique<engine::World>(clock);
    engine::AudioSystem& a = engine::AudioSystem::Of(*first);
    EXPECT_EQ(a.Backend().Name(), "silent");
    EXPECT_EQ(&engine::AudioSystem::Of(*first), &a);
    {
        // Shares the clock with the first world and is destroyed at the closing brace while the
        // first lives on, so the last check shows that one world's end leaves the other's audio in
        // place.
        engine::World second(clock);
        EXPECT_NE(&engine::AudioSystem::Of(second), &a);
        auto* s = second.CreateEntity()->AddComponent<AudioSource>();
        s->clip = TestClip(1.0);
        s->Play();
    }  // the second world and its audio go together; its playing source did not outlive them
    EXPECT_EQ(&engine::AudioSystem::Of(*first), &a);
}
