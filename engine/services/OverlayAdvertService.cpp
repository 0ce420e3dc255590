/*
 * Shows adverts as panels in the attached world and turns button presses and elapsed time into the
 * advert events. Interstitials and rewarded adverts share one panel, and rewarded_ tells which
 * kind is up. A component on a rewarded panel calls Tick each frame until the count ends; the
 * button leads through PressAdvertButton to CloseAdvert, which raises the closing events. Attach
 * and Initialize must come before an advert can show, and a shared_ptr must own the service, since
 * the button and the countdown reach it through weak_from_this.
 */
#include "engine/services/OverlayAdvertService.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// "Your reward in {0}", with the seconds left in place of {0}.
std::string CountdownText(int seconds) {
    std::string text = PanelText("Overlay.RewardIn", "Your reward in {0}");
    const size_t at = text.find("{0}");
    // The 3 is the length of the placeholder; a translation without one is shown unchanged.
    if (at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}
}  // namespace

// Drives the open advert's countdown; holds the service weakly, so it never outlives it.
class AdvertCountdown : public Component {
public:
    std::weak_ptr<OverlayAdvertService> service;
    void OnFrame() override {
        if (auto s = service.lock()) s->Tick(Time::UnscaledDeltaTime());
    }
};

void OverlayAdvertService::Initialize() {
    // Set before the events, so a listener may show an advert from inside them.
    initialized_ = true;
    // Desktop adverts are local: both kinds are ready at once.
    onInterstitialLoaded.Raise();
    onRewardedLoaded.Raise();
}

void OverlayAdvertService::ShowInterstitial() {
    if (!initialized_ || !world_) {
        Log::Warning("adverts: no interstitial is ready");
        return;
    }
    // A request while an advert is up is dropped without an event, whereas ShowRewarded replaces
    // the open one.
    if (advert_.IsOpen()) return;
    rewarded_ = false;
    advert_ = OverlayPanel::Build(*world_, "Advert", PanelPlace::Center, PanelText("Close", "Close"));
    advert_.title->SetText(PanelText("Overlay.Advert", "Advert"));
    advert_.body->SetText(PanelText("Overlay.AdvertThanks", "Nibbet thanks you for playing!"));
    std::weak_ptr<OverlayAdvertService> weak = weak_from_this();
    advert_.button->onClick.AddListener([weak] {
        if (auto s = weak.lock()) s->PressAdvertButton();
    });
    onAdvertOpened.Raise();
}

void OverlayAdvertService::ShowRewarded() {
    if (!initialized_ || !world_) throw std::runtime_error("no rewarded advert is ready");
    // Must come before the fields below are set: CloseAdvert reads rewarded_ to choose the events
    // of the old advert and then clears it.
    if (advert_.IsOpen()) CloseAdvert();  // a new request ends the one on screen
    rewarded_ = true;
    earned_ = false;
    remaining_ = kRewardedSeconds;
    advert_ =
        OverlayPanel::Build(*world_, "RewardedAdvert", PanelPlace::Center, PanelText("Overlay.Skip", "Skip"));
    advert_.title->SetText(PanelText("Overlay.RewardedAdvert", "Rewarded advert"));
    advert_.body->SetText(CountdownText(static_cast<int>(std::ceil(kRewardedSeconds))));
    advert_.root->AddComponent<AdvertCountdown>()->service = weak_from_this();
    std::weak_ptr<OverlayAdvertService> weak = weak_from_this();
    advert_.button->onClick.AddListener([weak] {
        if (auto s = weak.lock()) s->PressAdvertButton();
    });
    onAdvertOpened.Raise();
}

void OverlayAdvertService::Tick(float realDelta) {
    // The earned_ test ends the count for good, so the reward is raised at most once for each
    // advert.
    if (!rewarded_ || earned_ || !advert_.IsOpen()) return;
    remaining_ -= realDelta;
    if (remaining_ > 0) {
        // Rounding up keeps 0 off the screen: 4.2 seconds left shows 5, and 0.3 shows 1.
        advert_.body->SetText(CountdownText(static_cast<int>(std::ceil(remaining_))));
        return;
    }
    // The reward is given here, not on closing; the panel stays up and its button, now Close, just
    // ends it.
    earned_ = true;
    advert_.body->SetText(PanelText("Overlay.RewardEarned", "Reward earned!"));
    advert_.buttonLabel->SetText(PanelText("Close", "Close"));
    onRewardedCompleted.Raise();
}

void OverlayAdvertService::PressAdvertButton() {
    if (advert_.IsOpen()) CloseAdvert();
}

void OverlayAdvertService::CloseAdvert() {
    // The kind is remembered and the state cleared before the events, so the first listener finds
    // no advert open.
    const bool wasRewarded = rewarded_;
    advert_.Close();
    rewarded_ = false;
    if (wasRewarded) onRewardedClosed.Raise();
    onAdvertClosed.Raise();
}

void OverlayAdvertService::CreateBanner(BannerSize) {
    // A visible banner is rebuilt and a hidden one stays hidden. The size has no effect on the
    // strip.
    const bool shown = banner_.IsOpen();
    banner_.Close();
    if (shown) SetBannerVisible(true);
}

void OverlayAdvertService::SetBannerVisible(bool visible) {
    bannerWanted_ = visible;
    if (!visible) {
        banner_.Close();
        return;
    }
    // Asking again while the banner is up keeps it, rather than stacking a second one.
    if (banner_.IsOpen() || !world_) return;
    banner_ = OverlayPanel::Build(*world_, "Banner", PanelPlace::Bottom, "");
    banner_.title->SetText(PanelText("Overlay.Advert", "Advert"));
    banner_.body->SetText(PanelText("Overlay.BannerText", "Play Nibbet with your friends online!"));
}

}  // namespace engine
