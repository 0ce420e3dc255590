/*
 * Synthesizes the game's sounds and music in code instead of loading recordings. Each recipe
 * creates a SoundSynth of fixed length, adds tones and noise bursts at chosen start times, and
 * passes it to Finish, which normalizes the mix and turns it into a clip. Music recipes write
 * their parts as text, which Line parses into timed tones. The public functions at the end group
 * the clips into a sound table, footstep and growl sets and a list of music tracks; the tracks are
 * listed as functions, so their audio is made only when one is called.
 */
#include "content/audio/GameSounds.h"

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "content/audio/SoundSynth.h"

namespace {
using Tone = SoundSynth::Tone;
using Noise = SoundSynth::Noise;
using Partials = std::vector<SoundSynth::Partial>;

// Odd harmonics at roughly 1/n strength, the beginning of a square wave, which gives the hollow
// chip tone.
const Partials kChip{{1, 1}, {3, 0.33f}, {5, 0.2f}, {7, 0.14f}};
const Partials kBell{{1, 1}, {2, 0.4f}, {3, 0.2f}, {4.2f, 0.1f}};
const Partials kBrass{{1, 1}, {2, 0.7f}, {3, 0.5f}, {4, 0.3f}, {5, 0.2f}};
const Partials kSoft{{1, 1}, {2, 0.15f}, {3, 0.05f}};
// Every harmonic up to the sixth at about 1/n strength, the beginning of a sawtooth, for a harsh
// growl.
const Partials kSaw{{1, 1}, {2, 0.5f}, {3, 0.33f}, {4, 0.25f}, {5, 0.2f}, {6, 0.17f}};
// The ratios above 1 are not whole numbers, so the partials do not blend into one clear pitch and
// the tone sounds metallic.
const Partials kCashBell{{1, 1}, {2.76f, 0.5f}, {5.4f, 0.25f}, {8.93f, 0.12f}};

// Equal temperament around A4, note 69 at 440 Hz: each 12 notes double the frequency. Note 72
// gives 440 * 2^(3/12), about 523.25 Hz, which is C5.
float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// "C5", "G#2", "Bb3" as a note number; -1 for a rest ("r").
int NoteNumber(std::string_view name) {
    // Rests must leave before the table lookup, because 'r' has no entry in kSteps.
    if (name.empty() || name[0] == 'r') return -1;
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Semitones above C, since octave numbers change at C and not at A. The name must start with a
    // capital A to G; a lower-case b is read only as a flat sign.
    int note = kSteps[name[0] - 'A'];
    std::size_t i = 1;
    if (i < name.size() && name[i] == '#') note += 1, ++i;
    if (i < name.size() && name[i] == 'b') note -= 1, ++i;
    const int octave = name[i] - '0';
    // C4 is 60, so A4 is 12 * 5 + 9 = 69 and G#2 is 12 * 3 + 8 = 44. The octave is a single digit.
    return 12 * (octave + 1) + note;
}

// Plays a line written as "E5:0.5 G5:0.5 r:1 ..." (note and length in beats) from `startBeat`,
// repeated `times` times, each note shaped like `voice`.
void Line(SoundSynth& synth, float bpm, float startBeat, std::string_view notes, const Tone& voice,
          int times = 1, float gate = 0.9f) {
    // Seconds per beat. Positions are kept in beats and converted only when a tone is added; at
    // 112 bpm a beat is about 0.536 s.
    const float beat = 60.0f / bpm;
    // Set once, outside the loop, so each repeat begins where the previous pass ended.
    float at = startBeat;
    for (int pass = 0; pass < times; ++pass) {
        // Each pass needs a new stream, because the previous one has been read to its end.
        std::istringstream in{std::string(notes)};
        std::string token;
        while (in >> token) {
            const auto colon = token.find(':');
            // Every token needs a number after its colon; std::stof throws if it finds none.
            const float length = std::stof(token.substr(colon + 1));
            const int note = NoteNumber(std::string_view(token).substr(0, colon));
            if (note >= 0) {
                Tone t = voice;
                t.start = at * beat;
                // The gate shortens only what is heard, leaving a small gap before the next note.
                // At 112 bpm a half-beat note takes up 0.268 s and sounds for 0.241 s with the
                // default gate.
                t.duration = length * beat * gate;
                t.frequency = Midi(note);
                synth.Add(t);
            }
            // Rests advance the position too, and by the full length without the gate, so parallel
            // lines stay in step.
            at += length;
        }
    }
}

// Runs after all layers are added, so the gains in a recipe set the balance between its layers,
// while `peak` sets the level of the whole clip.
std::shared_ptr<engine::AudioClip> Finish(SoundSynth& synth, const char* name, float peak = 0.8f) {
    synth.Normalize(peak);
    return synth.ToClip(name);
}

std::shared_ptr<const engine::AudioClip> TakeCoin() {
    SoundSynth s(0.4f);
    s.Add(Tone{.duration = 0.08f, .frequency = 987.77f, .partials = kChip, .gain = 0.5f});
    // Starts 0.01 s before the first note ends, so the step from B5 up to E6 has no gap.
    s.Add(Tone{.start = 0.07f, .duration = 0.3f, .frequency = 1318.5f, .partials = kChip, .decay = 0.12f});
    return Finish(s, "TakeCoin");
}

std::shared_ptr<const engine::AudioClip> Jump() {
    SoundSynth s(0.35f);
    s.Add(Tone{.duration = 0.32f,
               .frequency = 160,
               .endFrequency = 520,
               .partials = {{1, 1}, {2, 0.3f}},
               .decay = 0.15f,
               .vibratoRate = 14,
               .vibratoDepth = 0.06f});
    return Finish(s, "Jump");
}

// Three notes fall by semitones from G4 to F4, 0.3 s apart with 0.02 s of silence between them.
// The last, E4, sags another semitone while it fades and ends at 1.42 s, inside the 1.45 s buffer.
std::shared_ptr<const engine::AudioClip> Fail() {
    SoundSynth s(1.45f);
    const float notes[] = {392.0f, 369.99f, 349.23f};
    for (int i = 0; i < 3; ++i)
        s.Add(Tone{.start = 0.3f * i,
                   .duration = 0.28f,
                   .frequency = notes[i],
                   .partials = kBrass,
                   .attack = 0.02f,
                   .release = 0.06f});
    s.Add(Tone{.start = 0.9f,
               .duration = 0.52f,
               .frequency = 329.63f,
               .endFrequency = 311.13f,
               .partials = kBrass,
               .attack = 0.02f,
               .release = 0.2f,
               .vibratoRate = 5,
               .vibratoDepth = 0.02f});
    return Finish(s, "Fail");
}

// The notes C6, E6 and G6 start 0.06 s apart but last 0.3 s each, so they overlap and ring as a
// chord.
std::shared_ptr<const engine::AudioClip> Buy() {
    SoundSynth s(0.45f);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f};
    for (int i = 0; i < 3; ++i)
        s.Add(Tone{
            .start = 0.06f * i, .duration = 0.3f, .frequency = notes[i], .partials = kBell, .decay = 0.1f});
    return Finish(s, "Buy");
}

std::shared_ptr<const engine::AudioClip> Victory() {
    SoundSynth s(1.65f);
    const float run[] = {523.25f, 659.25f, 783.99f};
    for (int i = 0; i < 3; ++i)
        s.Add(Tone{
            .start = 0.15f * i, .duration = 0.13f, .frequency = run[i], .partials = kBrass, .attack = 0.01f});
    Tone held{.start = 0.45f,
              .duration = 1.15f,
              .frequency = 1046.5f,
              .partials = kBrass,
              .attack = 0.02f,
              .release = 0.35f,
              .vibratoRate = 5.5f,
              .vibratoDepth = 0.012f};
    s.Add(held);
    // Reuses the held note with a new pitch and gain, so E5 and G5 share the timing, release and
    // vibrato of the C6 above them and the three sound as one chord.
    for (float f : {659.25f, 783.99f}) {
        held.frequency = f;
        held.gain = 0.3f;
        s.Add(held);
    }
    return Finish(s, "Victory");
}

// Two overlapping noise bursts, the second duller and longer, make the snap; a short tone falling
// from 120 to 60 Hz gives it weight.
std::shared_ptr<const engine::AudioClip> Branch() {
    SoundSynth s(0.2f);
    s.Add(Noise{.duration = 0.03f, .decay = 0.008f, .gain = 1.0f, .brightness = 0.9f});
    s.Add(Noise{.start = 0.025f, .duration = 0.06f, .decay = 0.015f, .gain = 0.6f, .brightness = 0.6f});
    s.Add(Tone{.duration = 0.08f, .frequency = 120, .endFrequency = 60, .decay = 0.03f});
    return Finish(s, "Branch");
}

// `roughness` is the tremolo rate of the main layer, and the layer lengths follow `seconds`. A
// pitch of 95 over 0.8 s gives a tone sliding from 95 to 76 Hz for 0.78 s, with a quieter one a
// fifth above at 142.5 Hz. Keep `seconds` well above 0.4, as the upper layer alone spends 0.38 s
// on attack and release.
std::shared_ptr<const engine::AudioClip> Growl(const char* name, float pitch, float roughness,
                                               float seconds) {
    SoundSynth s(seconds);
    s.Add(Tone{.duration = seconds - 0.02f,
               .frequency = pitch,
               .endFrequency = pitch * 0.8f,
               .partials = kSaw,
               .attack = 0.05f,
               .release = 0.25f,
               .gain = 0.8f,
               .tremoloRate = roughness});
    s.Add(Tone{.duration = seconds - 0.02f,
               .frequency = pitch * 1.5f,
               .partials = kSaw,
               .attack = 0.08f,
               .release = 0.3f,
               .gain = 0.3f,
               .vibratoRate = 7,
               .vibratoDepth = 0.03f});
    s.Add(Noise{.duration = seconds - 0.05f,
                .attack = 0.05f,
                .decay = seconds * 0.6f,
                .gain = 0.4f,
                .brightness = 0.15f});
    return Finish(s, name);
}

std::shared_ptr<const engine::AudioClip> Teleport() {
    SoundSynth s(0.9f);
    s.Add(Tone{.duration = 0.85f,
               .frequency = 300,
               .endFrequency = 2400,
               .partials = {{1, 1}, {2, 0.3f}},
               .attack = 0.05f,
               .release = 0.25f,
               .tremoloRate = 12});
    s.Add(Tone{.start = 0.1f,
               .duration = 0.75f,
               .frequency = 450,
               .endFrequency = 3600,
               .partials = kSoft,
               .attack = 0.05f,
               .release = 0.25f,
               .gain = 0.3f,
               .tremoloRate = 17});
    return Finish(s, "Teleport");
}

// Three clicks 0.05 s apart and a soft rush of noise lead into two bell tones. The bells start
// 0.02 s apart and both end at 0.88 s, just inside the buffer.
std::shared_ptr<const engine::AudioClip> Cash() {
    SoundSynth s(0.9f);
    for (float at : {0.0f, 0.05f, 0.1f})
        s.Add(Noise{.start = at, .duration = 0.02f, .decay = 0.006f, .gain = 0.5f, .brightness = 0.7f});
    s.Add(Noise{.start = 0.12f,
                .duration = 0.15f,
                .attack = 0.02f,
                .decay = 0.08f,
                .gain = 0.3f,
                .brightness = 0.2f});
    s.Add(
        Tone{.start = 0.22f, .duration = 0.66f, .frequency = 2093.0f, .partials = kCashBell, .decay = 0.25f});
    s.Add(Tone{.start = 0.24f,
               .duration = 0.64f,
               .frequency = 2637.0f,
               .partials = kCashBell,
               .decay = 0.2f,
               .gain = 0.25f});
    return Finish(s, "Cash");
}

std::shared_ptr<const engine::AudioClip> NoMoney() {
    SoundSynth s(0.45f);
    s.Add(Tone{.duration = 0.16f, .frequency = 155, .partials = kChip, .attack = 0.005f, .gain = 0.6f});
    s.Add(Tone{.start = 0.22f,
               .duration = 0.2f,
               .frequency = 146,
               .partials = kChip,
               .attack = 0.005f,
               .gain = 0.6f});
    return Finish(s, "NoMoney");
}

// A tone dropping an octave under a shorter noise burst, both scaled by `seconds`. The seed is a
// parameter so that variants can have different noise, and the peak of 0.6 keeps these below the
// 0.8 default.
std::shared_ptr<const engine::AudioClip> Thump(const char* name, float pitch, float seconds, float brightness,
                                               std::uint32_t seed) {
    SoundSynth s(seconds);
    s.Add(Tone{.duration = seconds * 0.8f,
               .frequency = pitch,
               .endFrequency = pitch * 0.5f,
               .attack = 0.002f,
               .decay = seconds * 0.3f,
               .gain = 0.6f});
    s.Add(Noise{.duration = seconds * 0.6f,
                .decay = seconds * 0.2f,
                .gain = 0.5f,
                .brightness = brightness,
                .seed = seed});
    return Finish(s, name, 0.6f);
}

// A bright loop in C major: melody, bass, soft chords and off-beat hats.
std::shared_ptr<engine::AudioClip> SunnySteps() {
    // `beats` fixes the buffer at 32 * 60 / 112, about 17.14 s. Every line has to fill those 32
    // beats: the melody does so in one pass, the bass and chords with 16 beats played twice. A
    // line of another length would break the loop.
    const float bpm = 112, beats = 32;
    SoundSynth s(beats * 60 / bpm, 2);
    Line(
        s, bpm, 0,
        "E5:0.5 G5:0.5 C6:1 G5:0.5 E5:0.5 G5:1  A5:0.5 C6:0.5 E6:1 C6:0.5 A5:0.5 E5:1 "
        "F5:0.5 A5:0.5 C6:1 A5:0.5 F5:0.5 A5:1  G5:0.5 B5:0.5 D6:1 B5:1 G5:1 "
        "E6:1 D6:0.5 C6:0.5 G5:1 E5:1  A5:1 C6:0.5 B5:0.5 A5:1 E5:1 "
        "F5:0.5 G5:0.5 A5:0.5 C6:0.5 D6:1 C6:1  B5:1 D6:1 G5:1.5 r:0.5",
        Tone{
            .partials = kChip, .attack = 0.01f, .decay = 0.35f, .release = 0.04f, .gain = 0.3f, .pan = 0.2f});
    Line(s, bpm, 0, "C3:1 G2:1 C3:1 G2:1 A2:1 E3:1 A2:1 E3:1 F2:1 C3:1 F2:1 C3:1 G2:1 D3:1 G2:1 D3:1",
         Tone{.partials = {{1, 1}, {2, 0.4f}}, .attack = 0.01f, .decay = 0.4f, .gain = 0.45f}, 2);
    const Tone pad{.partials = kSoft, .attack = 0.15f, .release = 0.3f, .gain = 0.08f, .pan = -0.3f};
    // One string per chord voice, read downwards: C-E-G, A-C-E, F-A-C, G-B-D, four beats each,
    // matching the bass. The 0.98 gate nearly joins the chords.
    for (const char* voice : {"C4:4 A3:4 F3:4 G3:4", "E4:4 C4:4 A3:4 B3:4", "G4:4 E4:4 C4:4 D4:4"})
        Line(s, bpm, 0, voice, pad, 2, 0.98f);
    for (int i = 0; i < beats; ++i)
        s.Add(Noise{.start = (i + 0.5f) * 60 / bpm,
                    .duration = 0.04f,
                    .decay = 0.015f,
                    .gain = 0.12f,
                    .brightness = 0.9f,
                    .pan = 0.4f});
    return Finish(s, "SunnySteps", 0.7f);
}

// A sneaky loop in A minor: plucked melody, walking bass, a low tock and a shaker.
std::shared_ptr<engine::AudioClip> CreepyCrawl() {
    // 32 beats at 100 bpm make 19.2 s. As above, the melody covers them once and the 16-beat bass
    // twice.
    const float bpm = 100, beats = 32;
    SoundSynth s(beats * 60 / bpm, 2);
    Line(s, bpm, 0,
         "A4:0.5 C5:0.5 E5:0.5 C5:0.5 A4:0.5 E4:0.5 A4:1  D5:0.5 F5:0.5 A5:0.5 F5:0.5 D5:0.5 A4:0.5 D5:1 "
         "E5:0.5 G#5:0.5 B5:0.5 G#5:0.5 E5:1 B4:1  C5:0.5 B4:0.5 A4:1 E4:1 r:1 "
         "E5:0.5 E5:0.5 D5:0.5 C5:0.5 B4:0.5 C5:0.5 A4:1  F5:0.5 F5:0.5 E5:0.5 D5:0.5 A4:1 D5:1 "
         "G#4:0.5 B4:0.5 D5:0.5 E5:0.5 G#5:1 B4:1  A5:1 E5:1 A4:1.5 r:0.5",
         Tone{.partials = kBell, .attack = 0.003f, .decay = 0.15f, .gain = 0.35f, .pan = -0.2f});
    Line(s, bpm, 0, "A2:1 C3:1 E3:1 C3:1 D2:1 F2:1 A2:1 F2:1 E2:1 G#2:1 B2:1 G#2:1 A2:1 E2:1 A2:2",
         Tone{.partials = {{1, 1}, {2, 0.5f}, {3, 0.2f}}, .attack = 0.01f, .decay = 0.3f, .gain = 0.5f}, 2);
    for (int i = 0; i < beats; ++i) {
        const float at = i * 60 / bpm;
        // The tock falls on even beats and the shaker on odd ones, counted from zero.
        if (i % 2 == 0)
            s.Add(Tone{.start = at,
                       .duration = 0.1f,
                       .frequency = 200,
                       .endFrequency = 100,
                       .decay = 0.04f,
                       .gain = 0.3f});
        else
            s.Add(Noise{.start = at,
                        .duration = 0.08f,
                        .attack = 0.01f,
                        .decay = 0.03f,
                        .gain = 0.1f,
                        .brightness = 0.8f,
                        .pan = 0.3f});
    }
    return Finish(s, "CreepyCrawl", 0.7f);
}
}  // namespace

// Pairs each clip with the type it is requested by. Nothing is cached: every call synthesizes all
// the clips again, so callers should keep the result.
std::vector<Sound> MakeSoundTable() {
    return {
        {TakeCoin(), SoundType::TakeCoin},
        {Jump(), SoundType::Jump},
        {Fail(), SoundType::Fail},
        {Buy(), SoundType::Buy},
        {Victory(), SoundType::Victory},
        {Branch(), SoundType::Branch},
        {Growl("Monster", 85, 22, 1.0f), SoundType::Monster},
        {Teleport(), SoundType::Teleport},
        {Cash(), SoundType::Cash},
        {NoMoney(), SoundType::NoMoney},
    };
}

// The four steps differ in pitch, length, brightness and seed, so they do not sound identical.
// Higher ones are also shorter and brighter.
ClipList MakeFootstepClips() {
    return {Thump("Footstep1", 110, 0.12f, 0.25f, 11), Thump("Footstep2", 135, 0.11f, 0.3f, 23),
            Thump("Footstep3", 92, 0.13f, 0.22f, 37), Thump("Footstep4", 150, 0.1f, 0.35f, 41)};
}

// Lower and longer than the footsteps: the tone falls from 60 to 30 Hz over 0.2 s.
std::shared_ptr<const engine::AudioClip> MakeLandingClip() { return Thump("Landing", 60, 0.25f, 0.4f, 53); }

// Deeper growls are longer and pulse more slowly, from 95 Hz for 0.8 s down to 60 Hz for 1.5 s.
ClipList MakeGrowlClips() {
    return {Growl("Growl1", 70, 16, 1.2f), Growl("Growl2", 95, 26, 0.8f), Growl("Growl3", 60, 11, 1.5f)};
}

const std::vector<MusicTrack>& MusicTracks() {
    // Built once on first use, so the returned reference stays valid for later callers. The keys
    // are what the asset database and the pooler look tracks up by.
    static const std::vector<MusicTrack> tracks{{"Music/SunnySteps", SunnySteps},
                                                {"Music/CreepyCrawl", CreepyCrawl}};
    return tracks;
}
