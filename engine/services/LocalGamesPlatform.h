#pragma once
// The desktop's games service: a local profile, signed in at once, whose achievements are kept in
// the data folder (achievements/prefs.json: one entry per achievement id, its progress 0..100).
// The achievements screen is a panel over the game listing every named achievement in two columns,
// the completed ones marked.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/GamesPlatform.h"
#include "engine/services/OverlayPanel.h"
#include "engine/storage/FilePreferencesStore.h"

namespace engine {

class World;

class LocalGamesPlatform final : public GamesPlatform,
                                 public std::enable_shared_from_this<LocalGamesPlatform> {
public:
    explicit LocalGamesPlatform(const std::filesystem::path& dataFolder);
    void Attach(World& world) { world_ = &world; }
    // Before the world goes: no more panels are made in it.
    void Detach() { world_ = nullptr; }

    void Activate() override { active_ = true; }
    void Authenticate(std::function<void(bool signedIn)> done = {}) override;
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done = {}) override;
    void ShowAchievementsUI() override;
    void SetAchievementNames(std::vector<AchievementName> names) override { names_ = std::move(names); }

    double Progress(const std::string& id) const;
    bool IsScreenOpen() const { return screen_.IsOpen(); }
    void CloseScreen() { screen_.Close(); }

private:
    FilePreferencesStore store_;
    World* world_ = nullptr;
    bool active_ = false;
    bool signedIn_ = false;
    std::vector<AchievementName> names_;
    OverlayPanel screen_;
};

}  // namespace engine
