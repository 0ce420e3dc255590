#pragma once
// A level volume where hiders make noise (gravel, a creaky floor, hay): whatever enters its trigger
// plays the sound at the volume's position through the shared audio pooler, which announces it to
// every listening monster. No filter: the monster itself sets it off too.
#include "engine/core/Component.h"
#include "game/audio/SoundType.h"

class SoundCreator : public engine::Component {
public:
    SoundType _soundType = SoundType::Branch;  // set by the scene

    void OnTriggerEnter(engine::Collider& other) override;
};
