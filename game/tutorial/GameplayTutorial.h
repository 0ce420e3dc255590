#pragma once
// The one-page tutorial kinds: GameplayTutorial only closes; GameplayMonsterTutorial closes and
// marks the tutorial as completed (in memory; the next save of the progress stores it).
#include "game/tutorial/Tutorial.h"

class GameplayTutorial : public Tutorial {
public:
    void GoNext() override;
};

class GameplayMonsterTutorial : public Tutorial {
public:
    void GoNext() override;
};
