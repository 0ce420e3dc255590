#pragma once
// The advert-mediation service the game asks for adverts. Its events come on the main thread.
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class BannerSize { Standard, Large, MediumRectangle };

class AdvertService {
public:
    virtual ~AdvertService() = default;

    virtual std::string SdkVersion() const = 0;
    // Builds the mediation manager; loads (and reports) the first adverts.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // The player's answer to the consent step, handed over before adverts are shown.
    virtual void SetConsent(bool granted) = 0;

    virtual void ShowInterstitial() = 0;
    // Throws std::runtime_error when no rewarded advert can be shown.
    virtual void ShowRewarded() = 0;

    virtual void CreateBanner(BannerSize size) = 0;
    virtual void SetBannerPosition(int position) = 0;
    virtual void SetBannerVisible(bool visible) = 0;
    virtual void SetAppReturnAdsEnabled(bool enabled) = 0;

    Event<> onInterstitialLoaded;
    Event<std::string> onInterstitialFailedToLoad;
    Event<> onRewardedLoaded;
    Event<std::string> onRewardedFailedToLoad;
    Event<> onRewardedCompleted;  // watched to the end: the reward is earned
    Event<> onRewardedClosed;     // after completion, or instead of it when closed early
    // Any advert, interstitial or rewarded, taking the screen and giving it back; a close follows
    // every open, after the rewarded advert's own events.
    Event<> onAdvertOpened;
    Event<> onAdvertClosed;
};

}  // namespace engine
