#pragma once
// The tutorial pieces the level runner places on a first game, as the runner sees them: it finds
// them on the spawned templates and hands them the level (their own area implements them).
#include "game/core/GameplayType.h"

class Map;

// The path guide: shown with the level's map before the map is built.
class IPathGuide {
public:
    virtual ~IPathGuide() = default;
    virtual void Construct(Map& map) = 0;
};

// The tutorial panels: told the player's side once the map's construction has started.
class ITutorialSelector {
public:
    virtual ~ITutorialSelector() = default;
    virtual void Construct(GameplayType gameplayType) = 0;
};
