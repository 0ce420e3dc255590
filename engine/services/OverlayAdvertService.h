#pragma once
// The desktop's advert service: adverts are panels over the game. A rewarded advert counts down on
// real time (so it runs while the game is paused) and earns its reward only when the count reaches
// its end; "Skip" closes it early with no reward. An interstitial can be closed at once and stays
// up across the scene change that follows it. The banner is a strip at the bottom edge.
#include <memory>

#include "engine/core/Object.h"
#include "engine/services/AdvertService.h"
#include "engine/services/OverlayPanel.h"

namespace engine {

class World;

class OverlayAdvertService final : public AdvertService,
                                   public std::enable_shared_from_this<OverlayAdvertService> {
public:
    static constexpr float kRewardedSeconds = 5.0f;

    // The world the panels are shown in (the launcher attaches it once it exists).
    void Attach(World& world) { world_ = &world; }
    // Before the world goes: no more panels are made in it.
    void Detach() { world_ = nullptr; }

    std::string SdkVersion() const override { return "desktop-1.0"; }
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetConsent(bool granted) override { consent_ = granted; }
    void ShowInterstitial() override;
    void ShowRewarded() override;
    void CreateBanner(BannerSize size) override;
    void SetBannerPosition(int) override {}
    void SetBannerVisible(bool visible) override;
    void SetAppReturnAdsEnabled(bool enabled) override { appReturn_ = enabled; }

    bool IsShowingAdvert() const { return advert_.IsOpen(); }
    bool IsBannerShown() const { return banner_.IsOpen(); }
    // Presses the open advert's button (as a player's click does).
    void PressAdvertButton();

private:
    friend class AdvertCountdown;
    void Tick(float realDelta);
    void CloseAdvert();

    World* world_ = nullptr;
    bool initialized_ = false;
    bool consent_ = false;
    bool appReturn_ = false;
    bool bannerWanted_ = false;
    OverlayPanel advert_;
    OverlayPanel banner_;
    bool rewarded_ = false;  // the open advert is a rewarded one
    bool earned_ = false;
    float remaining_ = 0;
};

}  // namespace engine
