#pragma once
// The platform's games service: sign-in, achievement reports and the achievements screen.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GamesPlatform {
public:
    virtual ~GamesPlatform() = default;
    virtual void Activate() = 0;
    // Signs the local user in; `done` (if given) gets the outcome.
    virtual void Authenticate(std::function<void(bool signedIn)> done = {}) = 0;
    // Reports progress 0..100 of the achievement `id`; `done` (if given) gets whether it was taken.
    virtual void ReportProgress(const std::string& id, double percent,
                                std::function<void(bool)> done = {}) = 0;
    virtual void ShowAchievementsUI() = 0;
    // What the achievements screen calls each achievement, in the order it lists them.
    struct AchievementName {
        std::string id;
        std::string name;
    };
    virtual void SetAchievementNames(std::vector<AchievementName> names) = 0;
};

}  // namespace engine
