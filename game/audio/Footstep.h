#pragma once
// On a character model: the walking and running clips' animation events call PlayFootstep.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Footstep : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _source;
    std::vector<std::shared_ptr<const engine::AudioClip>> _footsteps;

    // Plays one of the footstep clips, drawn at random, once on the source; nothing without clips.
    void PlayFootstep();
};
