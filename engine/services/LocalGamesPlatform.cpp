#include "engine/services/LocalGamesPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

LocalGamesPlatform::LocalGamesPlatform(const std::filesystem::path& dataFolder)
    : store_(dataFolder / "achievements") {}

void LocalGamesPlatform::Authenticate(std::function<void(bool)> done) {
    signedIn_ = active_;
    if (!active_) Log::Warning("games service: sign-in before activation");
    if (done) done(signedIn_);
}

void LocalGamesPlatform::ReportProgress(const std::string& id, double percent,
                                        std::function<void(bool)> done) {
    const bool ok = signedIn_ && !id.empty() && std::isfinite(percent);
    if (ok) {
        // Progress never goes back, so a repeated report is harmless.
        const float value = static_cast<float>(std::clamp(percent, 0.0, 100.0));
        if (value > store_.GetFloat(id, 0.0f)) {
            store_.SetFloat(id, value);
            store_.Save();
        }
    }
    if (done) done(ok);
}

double LocalGamesPlatform::Progress(const std::string& id) const { return store_.GetFloat(id, 0.0f); }

void LocalGamesPlatform::ShowAchievementsUI() {
    if (!world_ || screen_.IsOpen()) return;
    screen_ = OverlayPanel::Build(*world_, "Achievements", PanelPlace::Center, "Close");
    screen_.title->SetText("Achievements");
    std::string lines;
    for (const auto& [id, name] : names_) {
        const double p = Progress(id);
        lines += Str(p >= 100.0 ? "<color=#7CFC00>" : "<color=#AAAAAA>", name, p >= 100.0 ? "  done" : "",
                     "</color>\n");
    }
    screen_.body->SetText(lines.empty() ? std::string("No achievements yet") : lines);
    std::weak_ptr<LocalGamesPlatform> weak = weak_from_this();
    screen_.button->onClick.AddListener([weak] {
        if (auto s = weak.lock()) s->CloseScreen();
    });
}

}  // namespace engine
