/*
 * Events and callbacks fire inside the call that causes them, so a caller sees the whole outcome
 * before the call returns, without a world or a frame loop. The fields that steer an outcome (the
 * rewarded script, the dependency status, the sign-in result, the permission flag) and the records
 * of calls are plain public members, set beforehand and read afterwards. No order of calls is
 * enforced: adverts show without Initialize and sign-in works without Activate.
 */
#pragma once
// Recording stand-ins of the platform services, with scripted outcomes, for tests (and the
// fallback when nothing is installed).
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/GamesPlatform.h"
#include "engine/services/NotificationService.h"

namespace engine {

// What the next rewarded advert does when shown.
enum class RewardedOutcome { Completed, ClosedEarly, CannotShow, StaysOpen };

class FakeAdvertService final : public AdvertService {
public:
    // Each ShowRewarded takes one entry from the front, CannotShow included. With only ClosedEarly
    // queued, the first advert gives no reward and the second, finding the script empty,
    // completes.
    std::deque<RewardedOutcome> rewardedScript;  // empty: Completed
    bool initialized = false;
    bool consent = false;
    bool bannerVisible = false;
    bool appReturnAds = false;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int bannersCreated = 0;

    std::string SdkVersion() const override { return "fake"; }
    void Initialize() override { initialized = true; }
    bool IsInitialized() const override { return initialized; }
    void SetConsent(bool granted) override { consent = granted; }
    // An interstitial opens and closes at once.
    void ShowInterstitial() override {
        ++interstitialsShown;
        onAdvertOpened.Raise();
        onAdvertClosed.Raise();
    }
    void ShowRewarded() override {
        RewardedOutcome outcome = RewardedOutcome::Completed;
        if (!rewardedScript.empty()) {
            outcome = rewardedScript.front();
            rewardedScript.pop_front();
        }
        // Thrown after the entry is taken but before the count and the events, so a refused advert
        // leaves rewardedShown as it was and the next call moves on to the next entry.
        if (outcome == RewardedOutcome::CannotShow) throw std::runtime_error("no rewarded advert is ready");
        ++rewardedShown;
        onAdvertOpened.Raise();
        if (outcome == RewardedOutcome::StaysOpen) return;
        // The reward is raised before both closing events, so a listener to those can already tell
        // whether it was earned.
        if (outcome == RewardedOutcome::Completed) onRewardedCompleted.Raise();
        onRewardedClosed.Raise();
        onAdvertClosed.Raise();
    }
    // Ends an advert left open by StaysOpen.
    void FinishOpenRewarded(bool watchedToEnd) {
        // Whether an advert is really open isn't checked, so this belongs once after each
        // StaysOpen show.
        if (watchedToEnd) onRewardedCompleted.Raise();
        onRewardedClosed.Raise();
        onAdvertClosed.Raise();
    }
    void CreateBanner(BannerSize) override { ++bannersCreated; }
    void SetBannerPosition(int) override {}
    void SetBannerVisible(bool visible) override { bannerVisible = visible; }
    void SetAppReturnAdsEnabled(bool enabled) override { appReturnAds = enabled; }
};

class FakeAnalytics final : public AnalyticsService {
public:
    DependencyStatus status = DependencyStatus::Available;
    bool collecting = false;
    std::vector<std::string> events;

    Task<DependencyStatus> CheckAndFixDependencies() override {
        // The result is ready at once, where the desktop service waits a frame first.
        return Task<DependencyStatus>::FromResult(status);
    }
    void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
    void LogEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        // Only the name is kept, and collecting isn't consulted: events logged while collection is
        // off are recorded too.
        events.push_back(name);
    }
};

class FakeGamesPlatform : public GamesPlatform {
public:
    bool activated = false;
    bool signInSucceeds = true;
    int achievementScreens = 0;
    std::vector<std::pair<std::string, double>> reports;

    void Activate() override { activated = true; }
    void Authenticate(std::function<void(bool)> done) override {
        if (done) done(signInSucceeds);
    }
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override {
        // The percent is kept as given, with no clamping and no merging of repeats: 150 stays 150.
        reports.emplace_back(id, percent);
        if (done) done(true);
    }
    void ShowAchievementsUI() override { ++achievementScreens; }
    std::vector<AchievementName> names;
    void SetAchievementNames(std::vector<AchievementName> list) override { names = std::move(list); }
};

class FakeNotifications final : public NotificationService {
public:
    bool granted = false;
    std::vector<std::string> permissionRequests;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;

    // One flag answers for every permission name. RequestPermission doesn't change it, so a test
    // grants by setting the field.
    bool HasPermission(const std::string&) const override { return granted; }
    void RequestPermission(const std::string& permission) override {
        permissionRequests.push_back(permission);
    }
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void Schedule(const ScheduledNotification& n) override { scheduled.push_back(n); }
};

}  // namespace engine
