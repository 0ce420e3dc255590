// The game's wrappers of the platform services, over recording fakes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EntryPoint.h"
#include "game/localization/LocalizationService.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/GDPR_Form.h"
#include "game/services/GameLinkButton.h"
#include "game/services/GamesService.h"
#include "game/services/NotificationSender.h"
#include "support/FakePlatformServices.h"
#include "support/GameFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::RewardedOutcome;

namespace {
// Joins a game world with the recording fakes. A test scripts a fake's answer, calls the wrapper
// component, then reads what the fake received. The fakes are inherited as protected, which the
// test bodies can still reach because each one is a member of a class derived from this fixture.
class Services : public testing_support::GameFixture, protected testing_support::FakePlatformServices {
protected:
    engine::Label* NewLabel() {
        engine::Entity* e = world->CreateEntity("label");
        e->AddComponent<engine::RectTransform>();
        return e->AddComponent<engine::Label>();
    }
    // Returns the controller with its labels set but without calling Construct, so that a test can
    // also try the calls that come too early. The labels must be in place first, because Construct
    // writes the version text.
    AdController* NewAds() {
        auto* c = world->CreateEntity("ads")->AddComponent<AdController>();
        c->rewardedStatus = NewLabel();
        c->versionText = NewLabel();
        c->appReturnButtonText = NewLabel();
        return c;
    }
};
}  // namespace

// Follows one controller through completion, early closing and failure to show. Rewards must stay
// at 1 throughout, since just one of the accepted requests completes.
TEST_F(Services, RewardedCallbackRunsOnceOnlyForACompletedAdvert) {
    AdController* c = NewAds();
    int rewards = 0;
    LogCapture log;
    // The refused request is not kept for later either: after the next advert the total is 1, not
    // 2.
    c->ShowRewarded([&] { ++rewards; });  // before Construct: nothing
    EXPECT_EQ(ads->rewardedShown, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before Construct"));
    c->Construct();
    EXPECT_EQ(c->versionText->Text(), "4.0.2");

    // With no script set the fake completes the advert during the call, so the reward can be
    // checked without a step.
    c->ShowRewarded([&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(c->rewardedStatus->Text(), "User reward earned");  // the close after completion keeps it
    EXPECT_FALSE(c->HasPendingReward());
    ads->onRewardedCompleted.Raise();  // a stray second completion reaches nobody
    EXPECT_EQ(rewards, 1);

    // A script entry answers one request; once the entries are used up, the fake goes back to
    // completing.
    ads->rewardedScript = {RewardedOutcome::ClosedEarly};
    c->ShowRewarded([&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(c->rewardedStatus->Text(), "User are not rewarded");

    // An advert that cannot be shown must also drop its callback. If it stayed pending, the
    // completion raised next would pay for an advert nobody watched.
    ads->rewardedScript = {RewardedOutcome::CannotShow};
    c->ShowRewarded([&] { ++rewards; });
    ads->onRewardedCompleted.Raise();  // a completion of some other advert later
    EXPECT_EQ(rewards, 1);
}

// Covers the two ways a waiting callback loses its reward: a newer request replaces it, or the
// component it was asked for is destroyed.
TEST_F(Services, OnlyTheNewestRewardedRequestCanBeRewardedAndADeadOwnerIsSkipped) {
    AdController* c = NewAds();
    c->Construct();
    int first = 0, second = 0;
    // Both adverts stay open, so the second request arrives while the first is still waiting. One
    // completion then pays second and leaves first at 0.
    ads->rewardedScript = {RewardedOutcome::StaysOpen, RewardedOutcome::StaysOpen};
    c->ShowRewarded([&] { ++first; });
    c->ShowRewarded([&] { ++second; });
    ads->FinishOpenRewarded(true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // The shop that asked is gone by the time the advert completes.
    struct Shop : engine::Component {};
    auto* shop = world->CreateEntity("shop")->AddComponent<Shop>();
    int granted = 0;
    ads->rewardedScript = {RewardedOutcome::StaysOpen};
    // This overload ties the callback to an owner. The callback captures only a local counter, so
    // it is the owner's end, not the callback, that stops the grant.
    c->ShowRewarded(*shop, [&] { ++granted; });
    engine::Destroy(&shop->GetEntity());
    // The step lets the destruction take effect before the advert completes.
    Step();
    ads->FinishOpenRewarded(true);
    EXPECT_EQ(granted, 0);
}

TEST_F(Services, AppReturnToggleAndBanner) {
    AdController* c = NewAds();
    c->ShowBanner();  // before Construct: nothing
    EXPECT_FALSE(ads->bannerVisible);
    c->Construct();
    c->ShowBanner();
    EXPECT_TRUE(ads->bannerVisible);
    c->HideBanner();
    EXPECT_FALSE(ads->bannerVisible);
    // The toggle starts off, so the first change reads ENABLED and the second returns to DISABLED,
    // with the service's own flag following.
    c->ChangeAppReturnState();
    EXPECT_EQ(c->appReturnButtonText->Text(), "ENABLED");
    c->ChangeAppReturnState();
    EXPECT_EQ(c->appReturnButtonText->Text(), "DISABLED");
    EXPECT_FALSE(ads->appReturnAds);
}

TEST_F(Services, ConsentIsAskedOnceAndItsAnswerKeptOutsideTheRecord) {
    auto* form = world->CreateEntity("consent")->AddComponent<GDPR_Form>();
    form->Construct();
    ASSERT_TRUE(form->IsOpen());
    form->Answer(false);
    EXPECT_FALSE(form->IsOpen());
    EXPECT_FALSE(ads->consent);
    // The default of -1 tells a stored refusal, which is 0, from a key that was never written.
    EXPECT_EQ(store->GetInt(GDPR_Form::ConsentKey, -1), 0);
    EXPECT_FALSE(store->HasKey("Progress"));  // no root here: the record is not touched
    auto* again = world->CreateEntity("consent2")->AddComponent<GDPR_Form>();
    // Set to the opposite of the stored answer, so that the final check can pass only if Construct
    // hands the refusal over again.
    ads->consent = true;
    again->Construct();
    EXPECT_FALSE(again->IsOpen());
    EXPECT_FALSE(ads->consent);  // the kept answer is handed over
}

// Rich has an entry and is reported under the id given there; Legend has none and is passed over
// without a report.
TEST_F(Services, AchievementsReportOnlyKindsWithAnEntry) {
    auto* service = world->CreateEntity("games")->AddComponent<GamesService>();
    auto data = std::make_shared<AchivConfigsData>();
    data->achievements = {{AchivTypes::FirstGame, "first_game"}, {AchivTypes::Rich, "rich"}};
    service->Construct(data);
    EXPECT_TRUE(games->activated);
    service->AddAchievement(AchivTypes::Rich);
    service->AddAchievement(AchivTypes::Legend);
    ASSERT_EQ(games->reports.size(), 1u);
    EXPECT_EQ(games->reports[0], (std::pair<std::string, double>{"rich", 100.0}));
}

TEST_F(Services, AnalyticsStartsOnlyWhenItsDependenciesAreAvailable) {
    // The status has to be set before the component is added, as the component asks for it during
    // the frames that follow.
    analytics->status = engine::DependencyStatus::UnavailableOther;
    LogCapture log;
    auto* failing = world->CreateEntity("a")->AddComponent<AnalyticsInit>();
    Steps(2);
    EXPECT_FALSE(failing->IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UnavailableOther"));
    analytics->status = engine::DependencyStatus::Available;
    auto* ok = world->CreateEntity("b")->AddComponent<AnalyticsInit>();
    Steps(2);
    EXPECT_TRUE(ok->IsInitialized());
    EXPECT_TRUE(analytics->collecting);
    // The list covers both components, so a single login also shows that the failed one sent
    // nothing, even though it was still in the world once the status became available.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"login"}));
}

TEST_F(Services, NotificationsAskTheirPermissionRegisterTheChannelAndSpeakTheLanguage) {
    auto* sender = world->CreateEntity("n")->AddComponent<NotificationSender>();
    sender->Construct();
    EXPECT_EQ(notifications->permissionRequests, (std::vector<std::string>{NotificationSender::Permission}));
    ASSERT_EQ(notifications->channels.size(), 1u);
    EXPECT_EQ(notifications->channels[0].id, "default_channel");
    EXPECT_EQ(notifications->channels[0].importance, 3);
    // Walks the language values 0 to 5. A language without an entry makes at() throw, and an empty
    // text fails the check, so a new language needs both texts and a larger bound here.
    for (int l = 0; l < 6; ++l) {
        EXPECT_FALSE(sender->Titles().at(static_cast<Language>(l)).empty());
        EXPECT_FALSE(sender->Bodies().at(static_cast<Language>(l)).empty());
    }
    sender->SendNotification(60);
    sender->SendNotification(60);  // a second claim schedules a second reminder
    ASSERT_EQ(notifications->scheduled.size(), 2u);
    EXPECT_EQ(notifications->scheduled[0].title, "Take the Reward");  // no root: English
    EXPECT_EQ(notifications->scheduled[0].smallIcon, "icon_0");
}

TEST_F(Services, TurkishReminderFromTheRunningRoot) {
    // Empty scenes are registered under both names before the root is added, so that loading
    // either finds one.
    for (const char* name : {"House", "Menu"}) world->RegisterScene(name, [](engine::Scene&) {});
    world->CreateEntity("EntryPoint")->AddComponent<EntryPoint>();
    Steps(2);
    EntryPoint::Instance()->LocalizationService()->Change(Language::Turkish);
    auto* sender = world->CreateEntity("n")->AddComponent<NotificationSender>();
    // The sender is used without Construct, so choosing the text must not depend on it; the
    // language comes from the running root.
    sender->SendNotification(10);
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    EXPECT_EQ(notifications->scheduled[0].title, "Ödülü Al");
    EXPECT_EQ(notifications->scheduled[0].text, "Ödülünüz hazır ve sizi bekliyor!");
}

// Of the button's two titles, the first is for Russian and the second is shown for Spanish, a
// language with no title of its own.
TEST_F(Services, LinkButtonFollowsTheLanguageAlsoAfterBeingHidden) {
    for (const char* name : {"House", "Menu"}) world->RegisterScene(name, [](engine::Scene&) {});
    world->CreateEntity("EntryPoint")->AddComponent<EntryPoint>();
    Steps(2);
    auto* language = EntryPoint::Instance()->LocalizationService();
    auto* button = world->CreateEntity("link")->AddComponent<GameLinkButton>();
    button->_label = NewLabel();
    button->Construct({"Прятки", "Hide and Seek", "https://example.org/game", nullptr});
    language->Change(Language::Russian);
    EXPECT_EQ(button->_label->Text(), "Прятки");
    language->Change(Language::Spanish);
    EXPECT_EQ(button->_label->Text(), "Hide and Seek");
    button->GetEntity().SetActive(false);
    language->Change(Language::Russian);
    EXPECT_EQ(button->_label->Text(), "Hide and Seek");  // hidden: not listening
    // Becoming active again must refresh the label at once, because the change to Russian was
    // missed while the button was hidden and no further event will come.
    button->GetEntity().SetActive(true);
    EXPECT_EQ(button->_label->Text(), "Прятки");
    button->OpenUrl();
    EXPECT_EQ(platform->openedUrls, (std::vector<std::string>{"https://example.org/game"}));
}
