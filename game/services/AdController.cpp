/*
 * Stands between the game and the platform's advert service. Requests go out through Ads(), and
 * results come back through the subscriptions made in Construct, which set the status labels and
 * pass on the opening and closing of adverts. Until Construct has run, interstitial and rewarded
 * requests only log a warning. One rewarded callback at most waits in pending_: a request stores
 * it, and completion takes it out and runs it.
 */
#include "game/services/AdController.h"

#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "game/services/GDPR_Form.h"

namespace {
engine::AdvertService& Ads() { return engine::PlatformServices::Adverts(); }
}  // namespace

// An unset label is skipped, so each status text is optional.
void AdController::SetStatus(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

void AdController::Construct() {
    // A second pass would subscribe every handler again, and each advert event would then be
    // handled twice.
    if (constructed_) return;
    SetStatus(versionText, "4.0.2");
    if (auto* form = consentForm.Get()) form->Construct();
    Ads().Initialize();
    CreateBanner(engine::BannerSize::Standard);
    auto& ads = Ads();
    subscriptions_.push_back(
        ads.onInterstitialLoaded.Subscribe([this] { SetStatus(interstitialStatus, "Ready"); }));
    subscriptions_.push_back(ads.onInterstitialFailedToLoad.Subscribe(
        [this](const std::string& m) { SetStatus(interstitialStatus, m); }));
    subscriptions_.push_back(ads.onRewardedLoaded.Subscribe([this] { SetStatus(rewardedStatus, "Ready"); }));
    subscriptions_.push_back(
        ads.onRewardedFailedToLoad.Subscribe([this](const std::string& m) { SetStatus(rewardedStatus, m); }));
    subscriptions_.push_back(ads.onRewardedCompleted.Subscribe([this] { OnRewardedCompleted(); }));
    subscriptions_.push_back(ads.onRewardedClosed.Subscribe([this] { OnRewardedClosed(); }));
    subscriptions_.push_back(ads.onAdvertOpened.Subscribe([this] { OnAdvertOpened.Invoke(); }));
    subscriptions_.push_back(ads.onAdvertClosed.Subscribe([this] { OnAdvertClosed.Invoke(); }));
    constructed_ = true;
}

void AdController::ShowInterstitial() {
    if (!constructed_) {
        engine::Log::Warning("AdController: interstitial asked for before Construct; nothing shown");
        return;
    }
    Ads().ShowInterstitial();
}

void AdController::ShowRewarded(std::function<void()> onRewarded) {
    Request(std::move(onRewarded), {}, false);
}
// Only a weak pointer to the owner's life token is kept, so a waiting advert does not keep the
// token alive but can tell when it has expired.
void AdController::ShowRewarded(const engine::Object& owner, std::function<void()> onRewarded) {
    Request(std::move(onRewarded), owner.LifeToken(), true);
}

void AdController::SetPending(std::function<void()> fn, std::weak_ptr<const void> owner, bool hasOwner) {
    pending_ = std::make_unique<Pending>(Pending{std::move(fn), std::move(owner), hasOwner});
}

void AdController::Request(std::function<void()> fn, std::weak_ptr<const void> owner, bool hasOwner) {
    if (!constructed_) {
        engine::Log::Warning(
            "AdController: rewarded advert asked for before Construct; nothing shown, no reward");
        return;
    }
    // Stored before the advert is shown, so that a completion raised inside ShowRewarded would
    // find it. It replaces a callback still waiting from an earlier request, which then never
    // runs.
    SetPending(std::move(fn), std::move(owner), hasOwner);
    // Cleared for each request, so that OnRewardedClosed does not go by the reward of an earlier
    // advert.
    userRewardEarned = false;
    try {
        Ads().ShowRewarded();
    } catch (...) {
        pending_.reset();  // could not be shown: the callback never runs
    }
}

void AdController::OnRewardedCompleted() {
    // Taken out of pending_ before it runs: a second completion finds nothing to pay, and a
    // callback that requests another advert does not destroy itself while running.
    std::unique_ptr<Pending> pending = std::move(pending_);
    userRewardEarned = true;
    // hasOwner is needed because an empty weak pointer also counts as expired; without the flag,
    // callbacks given no owner would never run.
    if (pending && pending->fn && !(pending->hasOwner && pending->owner.expired())) pending->fn();
    SetStatus(rewardedStatus, "User reward earned");
}

void AdController::OnRewardedClosed() {
    // An advert closed without a completion ends its request here, and the callback is dropped
    // without running.
    pending_.reset();
    if (!userRewardEarned) SetStatus(rewardedStatus, "User are not rewarded");
}

void AdController::CreateBanner(engine::BannerSize size) {
    if (bannerExists_) Ads().SetBannerVisible(false);
    Ads().CreateBanner(size);
    Ads().SetBannerPosition(0);
    bannerExists_ = true;
}

void AdController::ShowBanner() {
    if (constructed_) Ads().SetBannerVisible(true);
}
void AdController::HideBanner() {
    if (bannerExists_) Ads().SetBannerVisible(false);
}
void AdController::SetBannerSize(engine::BannerSize size) { CreateBanner(size); }
void AdController::SetBannerPosition(int position) { Ads().SetBannerPosition(position); }

void AdController::ChangeAppReturnState() {
    isAppReturnEnable = !isAppReturnEnable;
    SetStatus(appReturnButtonText, isAppReturnEnable ? "ENABLED" : "DISABLED");
    Ads().SetAppReturnAdsEnabled(isAppReturnEnable);
}

// The handlers capture this object, so they must be unsubscribed before it is gone.
void AdController::OnDestroyed() { subscriptions_.clear(); }
