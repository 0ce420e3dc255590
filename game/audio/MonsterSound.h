#pragma once
// On an AI monster: idle growls at random intervals, in scaled game time, so they stop while the
// game is paused. Started on the first frame; stops with the object.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class MonsterSound : public engine::Component {
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    engine::Ref<engine::AudioSource> audioSource;
    glm::vec2 period{0.0f};                                // x: the shortest, y: the longest pause in seconds
    std::shared_ptr<const engine::AudioClip> currentClip;  // the clip last chosen

    // Without clips or a source the monster stays quiet, and says so once.
    void OnFirstFrame() override;

private:
    engine::Routine Growl();
};
