#include "game/services/GamesService.h"

#include <algorithm>

#include "engine/services/PlatformServices.h"

void GamesService::Construct(std::shared_ptr<AchivConfigsData> achivConfigsData) {
    _achivConfigsData = std::move(achivConfigsData);
    auto& games = engine::PlatformServices::Games();
    games.Activate();
    games.Authenticate();  // the outcome is not needed
}

void GamesService::AddAchievement(AchivTypes achivType) {
    if (!_achivConfigsData) return;
    const auto& list = _achivConfigsData->achievements;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Achievement& a) { return a.achivType == achivType; });
    if (it == list.end()) return;
    engine::PlatformServices::Games().ReportProgress(it->id, 100.0);
}

void GamesService::ShowAchievements() { engine::PlatformServices::Games().ShowAchievementsUI(); }
