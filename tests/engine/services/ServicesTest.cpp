// The desktop platform services: adverts as panels, analytics lines, local achievements and
// notifications kept in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/LocalGamesPlatform.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/OverlayAdvertService.h"
#include "engine/storage/Json.h"
#include "engine/ui/Label.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
// Drives the desktop services through whole sessions in a test world whose time moves only when
// Step or Steps is called. Adverts record their callbacks in a list, so the order of events can be
// compared as well as their presence. The services that keep files each get a temporary folder,
// and several tests build a second service on the same folder to prove that state came from disk.
// Services that show something are attached to the world first and detached before the test ends.
class TempFolder {
public:
    TempFolder() {
        char tmpl[] = "/tmp/nibbet-services-XXXXXX";
        // mkdtemp replaces the X's inside the buffer it is given, so the template has to be a
        // writable array and not a pointer to a literal.
        path_ = mkdtemp(tmpl);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class Adverts : public testing_support::WorldFixture {
protected:
    std::shared_ptr<OverlayAdvertService> ads = std::make_shared<OverlayAdvertService>();
    std::vector<std::string> events;
    void SetUp() override {
        ads->Attach(*world);
        // Listeners are added before Initialize and before any advert is shown, so the list holds
        // every event from the start.
        ads->onRewardedCompleted.Add([this] { events.push_back("completed"); });
        ads->onRewardedClosed.Add([this] { events.push_back("closed"); });
        ads->Initialize();
    }
};
}  // namespace

TEST_F(Adverts, RewardedCompletesOnlyAfterItsRealTimeCountdownAlsoWhilePaused) {
    // Scaled time stands still from here on, so a countdown that ran on game time would never
    // finish.
    world->SetTimeScale(0);
    ads->ShowRewarded();
    EXPECT_TRUE(ads->IsShowingAdvert());
    Steps(4 * 10, 0.1);  // 4 s
    EXPECT_TRUE(events.empty());
    // Brings the total to 5.2 s. Together with the check at 4 s this places the end of the
    // countdown between the two.
    Steps(12, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
    // Pressing the button after the reward only closes the panel: "closed" is raised during the
    // call, with no second "completed".
    ads->PressAdvertButton();
    EXPECT_EQ(events, (std::vector<std::string>{"completed", "closed"}));
    // The panel is checked for only after a frame has passed, unlike the event, which is there at
    // once.
    Step();
    EXPECT_FALSE(ads->IsShowingAdvert());
}

TEST_F(Adverts, SkippingEarlyEarnsNothingAndANewRequestEndsTheOpenOne) {
    ads->ShowRewarded();
    // One second is well short of the countdown, so the press ends the advert with "closed" alone.
    Steps(10, 0.1);
    ads->PressAdvertButton();
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    events.clear();
    ads->ShowRewarded();
    ads->ShowRewarded();  // the first is closed unrewarded
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    // Six seconds is enough for the second advert to complete. A single "completed" shows that the
    // replaced one pays nothing, even later.
    Steps(60, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "completed"}));
}

TEST_F(Adverts, RewardedBeforeInitialisationCannotBeShownAndInterstitialsSurviveSceneLoads) {
    // Never initialised, so a request has to throw rather than wait for an advert that can't
    // appear.
    OverlayAdvertService fresh;
    EXPECT_THROW(fresh.ShowRewarded(), std::runtime_error);
    // The new scene is left empty, so a panel found after the load can only be the one opened
    // before it.
    world->RegisterScene("Next", [](Scene&) {});
    ads->ShowInterstitial();
    world->LoadScene("Next");
    Steps(3);
    EXPECT_TRUE(ads->IsShowingAdvert());
    ads->PressAdvertButton();
    Step();
    EXPECT_FALSE(ads->IsShowingAdvert());
    EXPECT_TRUE(events.empty());  // an interstitial raises no rewarded events
    ads->SetBannerVisible(true);
    EXPECT_TRUE(ads->IsBannerShown());
    ads->SetBannerVisible(false);
    Step();
    EXPECT_FALSE(ads->IsBannerShown());
}

class ServicesWithFolder : public testing_support::WorldFixture {
protected:
    // A member, so every test has its own folder and the folder outlasts the services created in
    // the test body. One service can be destroyed and another opened on the same files.
    TempFolder folder;
};

TEST_F(ServicesWithFolder, AnalyticsAppendsOneJsonLinePerEventWhileCollecting) {
    JsonLinesAnalytics analytics(folder.Path());
    Task<DependencyStatus> check = analytics.CheckAndFixDependencies();
    EXPECT_FALSE(check.IsCompleted());  // answers on a later frame
    Step();
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
    // Collection is off until it is switched on, and events logged before that are dropped, not
    // kept for later: only two lines are expected below.
    analytics.LogEvent("ignored");
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("login", {{"method", "local"}});
    analytics.LogEvent("level_start");
    std::ifstream in(analytics.FilePath());
    std::vector<Json> lines;
    // Every line is parsed alone, so an event spread over several lines would fail. The logger is
    // still alive here, which means LogEvent must have written its text out by the time it
    // returns.
    for (std::string line; std::getline(in, line);) lines.push_back(*ParseJson(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "login");
    EXPECT_EQ(lines[0]["parameters"]["method"], "local");
    EXPECT_EQ(lines[1]["event"], "level_start");
}

TEST_F(ServicesWithFolder, AchievementsNeedSignInNeverGoBackAndOutliveTheProcess) {
    {
        auto games = std::make_shared<LocalGamesPlatform>(folder.Path());
        // Starts as true so that a callback that is never called fails the check too.
        bool taken = true;
        games->ReportProgress("first_game", 100, [&](bool ok) { taken = ok; });
        EXPECT_FALSE(taken);  // not signed in
        games->Activate();
        games->Authenticate();
        games->ReportProgress("first_game", 100);
        // A lower report after a higher one must leave 100 in place.
        games->ReportProgress("first_game", 40);
        EXPECT_EQ(games->Progress("first_game"), 100.0);
        games->Attach(*world);
        games->ShowAchievementsUI();  // told no names: nothing to list
        ASSERT_TRUE(games->IsScreenOpen());
        Entity* screen = world->FindEntity("Achievements");
        ASSERT_NE(screen, nullptr);
        // Joins the texts of the labels whose root is the achievements screen, so labels elsewhere
        // in the world don't count. It captures screen by reference and therefore follows the
        // pointer when the screen is opened a second time.
        auto texts = [&] {
            std::string all;
            for (Label* l : world->FindObjectsOfType<Label>())
                if (&l->Transform().Root() == &screen->Transform()) all += l->Text() + "|";
            return all;
        };
        EXPECT_NE(texts().find("No achievements yet"), std::string::npos);
        games->CloseScreen();
        // Lets a frame pass so that the lookup by name below finds the new screen and not the one
        // just closed.
        Step();
        // Every named achievement is listed, in the order given, the earned ones marked.
        games->SetAchievementNames({{"first_game", "First game"}, {"rich", "Rich"}, {"legend", "Legend"}});
        games->ShowAchievementsUI();
        screen = world->FindEntity("Achievements");
        ASSERT_NE(screen, nullptr);
        const std::string listed = texts();
        // The two spaces are part of the row's text, as they are in the check that "Rich" isn't
        // marked.
        EXPECT_NE(listed.find("First game  done"), std::string::npos) << listed;
        EXPECT_LT(listed.find("First game"), listed.find("Rich"));
        EXPECT_LT(listed.find("Rich"), listed.find("Legend"));
        EXPECT_EQ(listed.find("Rich  done"), std::string::npos);
        EXPECT_EQ(listed.find("No achievements yet"), std::string::npos);
        games->CloseScreen();
        games->Detach();
    }
    // This one is neither attached nor signed in: reading progress needs only the folder.
    LocalGamesPlatform again(folder.Path());
    EXPECT_EQ(again.Progress("first_game"), 100.0);
}

TEST_F(ServicesWithFolder, ANoticeShowsAtOnceInTheToastsPlaceForAsLongAsAToast) {
    auto n = std::make_shared<LocalNotifications>(folder.Path());
    n->Attach(*world);
    n->ShowNotice("The link could not be opened", "https://example.com");
    Step();
    Entity* notice = world->FindEntity("Notice");
    ASSERT_NE(notice, nullptr);
    std::vector<std::string> texts;
    for (Label* l : world->FindObjectsOfType<Label>())
        if (&l->Transform().Root() == &notice->Transform()) texts.push_back(l->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"The link could not be opened", "https://example.com"}));
    EXPECT_TRUE(n->IsToastShown());
    // Steps of 0.1 s cover the toast's whole time, and two more allow for rounding and for the
    // frame that removes it.
    Steps(static_cast<int>(LocalNotifications::kToastSeconds * 10) + 2, 0.1);
    EXPECT_FALSE(n->IsToastShown());
    n->Detach();
}

TEST_F(ServicesWithFolder, NotificationsAreKeptAndShownOnceDue) {
    // The clock given to Attach reads this variable by reference, so the test moves the date by
    // hand while Steps moves only frame time.
    auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'000'000));
    {
        auto n = std::make_shared<LocalNotifications>(folder.Path());
        EXPECT_FALSE(n->HasPermission("post"));
        n->RequestPermission("post");
        EXPECT_TRUE(n->HasPermission("post"));
        n->RegisterChannel({"default_channel", "Default Channel", "Reward", 3});
        n->Schedule({"Take the Reward", "Ready", now + std::chrono::seconds(60), "icon_0", "icon_1",
                     "default_channel"});
        n->Schedule(
            {"Second", "Later", now + std::chrono::seconds(120), "icon_0", "icon_1", "default_channel"});
    }
    // A second service on the same folder, with the first one gone: both notifications must come
    // from the file.
    auto n = std::make_shared<LocalNotifications>(folder.Path());
    ASSERT_EQ(n->Pending().size(), 2u);
    n->Attach(*world, [&] { return now; });
    Steps(3, 0.5);
    EXPECT_FALSE(n->IsToastShown());
    // At 61 s the first notification, due at 60, is late and the second, due at 120, is not.
    // Showing one also takes it off the pending list.
    now += std::chrono::seconds(61);
    Steps(3, 0.5);
    EXPECT_TRUE(n->IsToastShown());
    EXPECT_EQ(n->Pending().size(), 1u);
    // Six seconds of frames outlast the toast, while the clock stays at 61 s and so doesn't bring
    // up the second.
    Steps(12, 0.5);  // the toast goes after its time
    EXPECT_FALSE(n->IsToastShown());
    n->Detach();
}

TEST_F(ServicesWithFolder, NotificationsFromADamagedFileReadWithoutThrowing) {
    // Fields of the wrong kind read as empty; a fire time that is no whole number is due at once; one
    // beyond what the clock holds is kept at its end instead of overflowing.
    const Json scheduled = Json::array({
        {{"title", 5}, {"text", Json::array()}, {"fireTime", "soon"}, {"channel", nullptr}},
        {{"title", "Far"}, {"fireTime", 9223372036854775807LL}},
        {{"title", "Past"}, {"fireTime", -9223372036854775807LL}},
        {{"title", "Huge"}, {"fireTime", 18446744073709551615ULL}},
        {{"title", "Float"}, {"fireTime", 1e300}},
        "not an object",
    });
    std::filesystem::create_directories(folder.Path() / "notifications");
    // The schedule is stored as a JSON text inside a string value of the preferences file, hence
    // the two calls of DumpJson.
    std::ofstream(folder.Path() / "notifications" / "prefs.json")
        << DumpJson(Json{{"scheduled", DumpJson(scheduled)}});
    auto n = std::make_shared<LocalNotifications>(folder.Path());
    const auto pending = n->Pending();
    // Six entries went in. The bare string is no object and is dropped, while the five objects are
    // kept in their order, so the indices below match the list.
    ASSERT_EQ(pending.size(), 5u);
    EXPECT_EQ(pending[0].title, "");
    EXPECT_EQ(pending[0].text, "");
    EXPECT_EQ(pending[0].channelId, "");
    const auto epoch = std::chrono::system_clock::time_point();
    EXPECT_EQ(pending[0].fireTime, epoch);
    EXPECT_GT(pending[1].fireTime, epoch + std::chrono::hours(24 * 365 * 200));
    EXPECT_LT(pending[2].fireTime, epoch);
    // The unsigned value is beyond a signed 64-bit number and must end at the same upper limit,
    // not wrap round to a negative time.
    EXPECT_EQ(pending[3].fireTime, pending[1].fireTime);
    // 1e300 is huge but is stored as a floating-point number, so it counts as no whole number and
    // falls back to the epoch.
    EXPECT_EQ(pending[4].fireTime, epoch);

    // Later than the entries at or before the epoch, so those are due, and far earlier than the
    // two held at the clock's end.
    const auto now = epoch + std::chrono::seconds(1'000'000);
    n->Attach(*world, [&] { return now; });
    Steps(3, 0.5);
    EXPECT_TRUE(n->IsToastShown());
    n->Detach();
}
