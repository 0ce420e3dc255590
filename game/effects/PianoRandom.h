#pragma once
// Plays one of its clips at random, once, over whatever its source plays (a scene binding calls it).
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PianoRandom : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;

    // Without a source or clips it plays nothing (logged).
    void Play();
};
