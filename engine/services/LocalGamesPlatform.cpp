/*
 * Carries achievement progress from a report into a store under the data folder and reads it back
 * when the screen is built. Activate and then Authenticate must come before ReportProgress, or the
 * report is refused. The screen needs an attached world and is a snapshot: progress reported while
 * it is open shows at the next opening.
 */
#include "engine/services/LocalGamesPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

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
    // A NaN would pass through clamp unchanged, so it is turned away here along with the
    // infinities.
    const bool ok = signedIn_ && !id.empty() && std::isfinite(percent);
    if (ok) {
        // Progress never goes back, so a repeated report is harmless.
        const float value = static_cast<float>(std::clamp(percent, 0.0, 100.0));
        // With 50 stored, a report of 30 or 50 writes nothing, yet done still gets true.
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
    screen_ = OverlayPanel::Build(*world_, "Achievements", PanelPlace::Center, PanelText("Close", "Close"));
    screen_.title->SetText(PanelText("Achievements", "Achievements"));
    // The button holds the service weakly, so a click after the service is gone does nothing.
    std::weak_ptr<LocalGamesPlatform> weak = weak_from_this();
    screen_.button->onClick.AddListener([weak] {
        if (auto s = weak.lock()) s->CloseScreen();
    });
    if (names_.empty()) {
        screen_.body->SetText(PanelText("Overlay.NoAchievements", "No achievements yet"));
        return;
    }
    // Two columns between the title and the button, the first one taller by the odd line.
    const std::string done = PanelText("Overlay.AchievementDone", "done");
    // Rounds up: 5 names give 3, so indices 0 to 2 go left, 3 and 4 right.
    const size_t half = (names_.size() + 1) / 2;
    std::string columns[2];
    for (size_t i = 0; i < names_.size(); ++i) {
        const bool earned = Progress(names_[i].id) >= 100.0;
        std::string& column = columns[i < half ? 0 : 1];
        if (!column.empty()) column += "\n";
        column += Str(earned ? "<color=#7CFC00>" : "<color=#AAAAAA>", names_[i].name,
                      earned ? Str("  ", done) : std::string(), "</color>");
    }
    Label* right = screen_.AddLabel(*world_, "Body2", {0, 0}, {0, 0}, 0.0f);
    for (int c = 0; c < 2; ++c) {
        Label* label = c == 0 ? screen_.body.Get() : right;
        label->SetText(columns[c]);
        label->SetFontSize(32.0f);
        label->SetAlignment(TextAlignment::UpperCenter);
        if (auto* rt = label->GetEntity().GetComponent<RectTransform>()) {
            // The positions are 430 apart and each column is 420 wide, which leaves a gap of 10.
            rt->SetAnchoredPosition({c == 0 ? -215.0f : 215.0f, 5});
            rt->SetSizeDelta({420, 250});
        }
    }
}

}  // namespace engine
