#pragma once
// Signs the player in to the games service at start-up and reports achievements.
#include <memory>

#include "engine/core/Component.h"
#include "game/services/AchivTypes.h"

class GamesService : public engine::Component {
public:
    std::shared_ptr<AchivConfigsData> _achivConfigsData;

    void Construct(std::shared_ptr<AchivConfigsData> achivConfigsData);
    // Reports the kind's achievement as completed; a kind without an entry reports nothing.
    void AddAchievement(AchivTypes achivType);
    // Opens the games service's achievements screen, every achievement named in the current
    // language (its identifier where the language has no name).
    void ShowAchievements();
};
