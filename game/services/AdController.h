#pragma once
// The game's only door to the advert service: banner, interstitials and rewarded adverts whose
// completion grants a reward through a callback.
//
// The reward callback runs at most once, and only for the advert it was given with: it is taken
// (and cleared) before it runs, cleared when the advert closes early or cannot be shown, replaced
// by a newer request, and skipped when the owner it was given with has been destroyed. Requests
// before Construct are logged no-ops that run no callback.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Label.h"

class GDPR_Form;

class AdController : public engine::Component {
public:
    engine::Ref<engine::Label> versionText;
    engine::Ref<engine::Label> interstitialStatus;
    engine::Ref<engine::Label> rewardedStatus;
    engine::Ref<engine::Label> appReturnButtonText;
    engine::Ref<GDPR_Form> consentForm;  // the consent step, asked before adverts start
    bool isAppReturnEnable = false;
    bool userRewardEarned = false;
    // An advert takes the screen / gives it back (the boot scene binds the application pause).
    engine::BoundEvent<> OnAdvertOpened;
    engine::BoundEvent<> OnAdvertClosed;

    void Construct();
    bool IsConstructed() const { return constructed_; }
    void ShowInterstitial();
    void ShowRewarded(std::function<void()> onRewarded);
    // The callback is skipped if `owner` is destroyed before the advert completes.
    void ShowRewarded(const engine::Object& owner, std::function<void()> onRewarded);
    void ShowBanner();
    void HideBanner();
    void SetBannerSize(engine::BannerSize size);
    void SetBannerPosition(int position);
    void ChangeAppReturnState();

    // The reward callback of the rewarded advert in progress (what ShowRewarded sets).
    void AddOnRewarded(std::function<void()> onRewarded) { SetPending(std::move(onRewarded), {}, false); }
    void RemoveOnRewarded() { pending_.reset(); }
    bool HasPendingReward() const { return pending_ != nullptr; }

    void OnDestroyed() override;

private:
    struct Pending {
        std::function<void()> fn;
        std::weak_ptr<const void> owner;
        bool hasOwner;
    };
    void SetPending(std::function<void()> fn, std::weak_ptr<const void> owner, bool hasOwner);
    void Request(std::function<void()> fn, std::weak_ptr<const void> owner, bool hasOwner);
    void CreateBanner(engine::BannerSize size);
    void SetStatus(const engine::Ref<engine::Label>& label, const std::string& text);
    void OnRewardedCompleted();
    void OnRewardedClosed();

    bool constructed_ = false;
    bool bannerExists_ = false;
    std::unique_ptr<Pending> pending_;
    std::vector<engine::Subscription> subscriptions_;
};
