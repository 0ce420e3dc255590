#pragma once
// One entry of the sound table: the clip that stands for an effect.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundType.h"

struct Sound {
    std::shared_ptr<const engine::AudioClip> clip;
    SoundType soundType = SoundType::TakeCoin;
};
