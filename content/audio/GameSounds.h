#pragma once
// The game's sounds, synthesized when the game starts: the ten effects of the sound table, the
// footsteps, the landing thump, the monsters' growls and the music tracks. Every call makes the
// same clips (the noise is seeded).
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/Sound.h"

using ClipList = std::vector<std::shared_ptr<const engine::AudioClip>>;

// One entry per SoundType, in the order of the enumeration.
std::vector<Sound> MakeSoundTable();
ClipList MakeFootstepClips();
std::shared_ptr<const engine::AudioClip> MakeLandingClip();
ClipList MakeGrowlClips();
// The music tracks in the order of the settings' track numbers, each with its asset key and its
// maker (a few tenths of a second of synthesis, so it runs when the track is loaded). Each track
// loops seamlessly.
struct MusicTrack {
    const char* key;
    std::shared_ptr<engine::AudioClip> (*make)();
};
const std::vector<MusicTrack>& MusicTracks();
