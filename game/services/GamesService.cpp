/*
 * Maps the game's achievement kinds to platform identifiers through the shared config data, and
 * hands localized names over before the platform's screen opens. Construct must run first, since
 * it stores the data and starts the sign-in.
 */
#include "game/services/GamesService.h"

#include <algorithm>

#include "engine/services/PlatformServices.h"
#include "game/localization/LocalizationService.h"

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
    // Progress is a percentage, so 100 reports the achievement as complete in one step.
    engine::PlatformServices::Games().ReportProgress(it->id, 100.0);
}

void GamesService::ShowAchievements() {
    auto& games = engine::PlatformServices::Games();
    if (_achivConfigsData) {
        std::shared_ptr<LocalizationService> localization = LocalizationService::Shared();
        // Without a localization service the names are looked up in English.
        const Language language = localization ? localization->Current() : Language::English;
        std::vector<engine::GamesPlatform::AchievementName> names;
        for (const Achievement& a : _achivConfigsData->achievements) {
            auto it = std::find_if(a.names.begin(), a.names.end(),
                                   [&](const Translation& t) { return t.language == language; });
            // A missing or empty translation falls back to the identifier, so no achievement goes
            // over with a blank name.
            names.push_back({a.id, it != a.names.end() && !it->translation.empty() ? it->translation : a.id});
        }
        games.SetAchievementNames(std::move(names));
    }
    games.ShowAchievementsUI();
}
