// The generated sounds: every one is there, audible, unclipped and unlike the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/audio/GameSounds.h"

namespace {
struct Level {
    float peak = 0;
    double rms = 0;
};
// Folds all channels into one peak and one RMS. Two samples of 0.3 and -0.4 give a peak of 0.4 and
// an RMS of sqrt(0.25 / 2), about 0.35. A clip without frames divides 0 by 0, and the resulting
// NaN fails the RMS check in ExpectAudibleAndUnclipped.
Level LevelOf(const engine::AudioClip& clip) {
    Level l;
    double sum = 0;
    for (std::int64_t f = 0; f < clip.Frames(); ++f)
        for (int c = 0; c < clip.Channels(); ++c) {
            const float v = clip.Sample(f, c);
            l.peak = std::max(l.peak, std::abs(v));
            sum += double(v) * v;
        }
    l.rms = std::sqrt(sum / double(clip.Frames() * clip.Channels()));
    return l;
}
// Normalized correlation of the first channels over their common length: 1 for the same wave.
double Likeness(const engine::AudioClip& a, const engine::AudioClip& b) {
    // A long clip is judged only by its opening when the other is shorter, and sample f is always
    // compared with sample f, with no search for a time shift.
    const std::int64_t n = std::min(a.Frames(), b.Frames());
    double ab = 0, aa = 0, bb = 0;
    for (std::int64_t f = 0; f < n; ++f) {
        const double x = a.Sample(f, 0), y = b.Sample(f, 0);
        ab += x * y, aa += x * x, bb += y * y;
    }
    // Dividing by both energies makes loudness irrelevant, and the absolute value makes an
    // inverted copy score 1 too. The guard gives 0 for a silent or empty clip instead of dividing
    // by zero.
    return aa > 0 && bb > 0 ? std::abs(ab) / std::sqrt(aa * bb) : 0.0;
}
void ExpectAudibleAndUnclipped(const ClipList& clips, double minSeconds, double maxSeconds) {
    for (const auto& clip : clips) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->Name());
        EXPECT_FALSE(clip->Empty());
        EXPECT_GE(clip->Length(), minSeconds);
        EXPECT_LE(clip->Length(), maxSeconds);
        const Level l = LevelOf(*clip);
        EXPECT_LE(l.peak, 0.9f);  // headroom: never at full scale
        EXPECT_GT(l.rms, 0.02);   // and not near silence
    }
}
void ExpectDistinct(const ClipList& clips) {
    // Starting j after i takes each pair once and keeps a clip from meeting itself, which would
    // score 1. Fewer than two clips compare nothing.
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_LT(Likeness(*clips[i], *clips[j]), 0.5) << clips[i]->Name() << " ~ " << clips[j]->Name();
}
}  // namespace

TEST(GameSounds, TheTableHasOneShortDistinctEffectPerSoundTypeInOrder) {
    const std::vector<Sound> table = MakeSoundTable();
    ASSERT_EQ(table.size(), std::size_t(kSoundTypeCount));
    ClipList clips;
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].soundType, SoundType(i));
        EXPECT_EQ(table[i].clip->Name(), SoundTypeName(table[i].soundType));
        clips.push_back(table[i].clip);
    }
    ExpectAudibleAndUnclipped(clips, 0.1, 2.0);
    ExpectDistinct(clips);
}

TEST(GameSounds, FootstepsLandingAndGrowls) {
    ClipList steps = MakeFootstepClips();
    ExpectAudibleAndUnclipped(steps, 0.05, 0.3);
    // Added only after the footsteps are measured, since a landing may last longer, but before
    // ExpectDistinct so that it is compared with them.
    steps.push_back(MakeLandingClip());
    ExpectAudibleAndUnclipped({steps.back()}, 0.1, 0.5);
    ExpectDistinct(steps);
    const ClipList growls = MakeGrowlClips();
    // With one growl ExpectDistinct would pass without comparing anything.
    ASSERT_GE(growls.size(), 2u);
    ExpectAudibleAndUnclipped(growls, 0.5, 2.0);
    ExpectDistinct(growls);
}

TEST(GameSounds, MusicTracksAreStereoLoopsThatMeetAtTheirEnds) {
    ClipList tracks;
    for (const MusicTrack& t : MusicTracks()) tracks.push_back(t.make());
    ASSERT_GE(tracks.size(), 2u);
    ExpectAudibleAndUnclipped(tracks, 8.0, 40.0);
    ExpectDistinct(tracks);
    for (const auto& t : tracks) {
        SCOPED_TRACE(t->Name());
        EXPECT_EQ(t->Channels(), 2);
        // The loop point has no jump: both ends are quiet enough to meet without a click.
        for (int c = 0; c < 2; ++c) {
            // Both ends lie within 0.02 of zero, so the jump from last to first sample stays under
            // 0.04 even when their signs differ.
            EXPECT_LT(std::abs(t->Sample(t->Frames() - 1, c)), 0.02f);
            EXPECT_LT(std::abs(t->Sample(0, c)), 0.02f);
        }
    }
}
