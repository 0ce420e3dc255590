#pragma once
// The "Tutorial" template's root: opens the tutorial of the side the player is on, when that side's
// tutorial is the pending one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/TutorialPieces.h"

class Tutorial;

class TutorialSelector : public engine::Component, public ITutorialSelector {
public:
    engine::Ref<Tutorial> _nibbet;    // the hider side's (a NibbetTutorial)
    engine::Ref<Tutorial> _monsters;  // the monster side's (a GameplayMonsterTutorial)

    void Construct(GameplayType gameplayType) override;
};
