#pragma once
// On a character model: its walk, run and jump clips' "PlayStep" and "PlayJump" events show the
// shared pool's effects at `_playPoint`.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

class FxPooler;

class CharacterFxClient : public engine::Component {
public:
    engine::Ref<engine::Entity> _playPoint;

    void PlayStep();
    void PlayJump();

    // Takes the composition root's pool and listens to the model's animator, when it has one.
    void OnFirstFrame() override;

private:
    void Play(bool jump);

    engine::Ref<FxPooler> _pooler;
};
