// Application services: locale to language, which addresses may open, the desktop's forwarding,
// detached launching, and scoped installation of a fake.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Tests what the game asks of its platform: language, opening web addresses, cursor lock,
// reachability, and swapping the whole set for a fake. An address has to pass IsOpenableUrl before
// it reaches the launcher, and a failure at either point is logged and passed to the notice.
// RecordingLauncher takes the launcher's place so that no browser opens, while the LaunchDetached
// tests start real processes and check for leftover children. Application::Services() is global,
// so a test replaces it through a scope object that puts the former services back.
struct RecordingLauncher {
    // Shared, because the function handed to the services outlives the launcher when that is a
    // temporary, and because the test must see the entries the function adds.
    std::shared_ptr<std::vector<std::string>> launched = std::make_shared<std::vector<std::string>>();
    // Copied when Function is called, so it has to be set before that; a later change does not
    // reach the services.
    bool succeeds = true;

    DesktopApplicationServices::UrlLauncher Function() const {
        return [launched = launched, succeeds = succeeds](const std::string& url) {
            launched->push_back(url);
            return succeeds;
        };
    }
};

// A detached program runs on its own time, so its file may appear well after the launch has
// returned. This looks up to 500 times, 10 ms apart, so it gives up after about five seconds.
bool WaitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
}

// True when this process has no child left, running or zombie.
bool NoChildrenLeft() {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while a child still runs and the child's id if it was a
    // zombie; only -1 with ECHILD means there are none. A zombie found here is reaped by the call.
    return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

}  // namespace

TEST(SystemLanguage, FromLocaleName) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // The language is the part before the first '_', '-', '.' or '@', compared without regard to
    // case. It must match as a whole, so "frx_FR" is not French, and "_FR" names no language at
    // all. "C" and "POSIX" count as English, while an empty name or an unlisted language is
    // Unknown.
    for (const Case& c : std::vector<Case>{{"fr_FR.UTF-8", SystemLanguage::French},
                                           {"fr", SystemLanguage::French},
                                           {"fr_CA@euro", SystemLanguage::French},
                                           {"pt_BR", SystemLanguage::Portuguese},
                                           {"pt-PT", SystemLanguage::Portuguese},
                                           {"ru", SystemLanguage::Russian},
                                           {"ru_RU.KOI8-R", SystemLanguage::Russian},
                                           {"tr_TR", SystemLanguage::Turkish},
                                           {"es_ES", SystemLanguage::Spanish},
                                           {"ES_mx.utf8", SystemLanguage::Spanish},
                                           {"de_DE.UTF-8", SystemLanguage::German},
                                           {"en_GB.UTF-8", SystemLanguage::English},
                                           {"C", SystemLanguage::English},
                                           {"C.UTF-8", SystemLanguage::English},
                                           {"POSIX", SystemLanguage::English},
                                           {"", SystemLanguage::Unknown},
                                           {"it_IT.UTF-8", SystemLanguage::Unknown},
                                           {"frx_FR", SystemLanguage::Unknown},
                                           {"_FR", SystemLanguage::Unknown}}) {
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected) << '"' << c.locale << '"';
    }
}

TEST(SystemLanguage, LocaleVariablesInPrecedenceOrder) {
    auto localeOf = [](std::map<std::string, std::string> env) {
        // Behaves like getenv: null for a variable that is not set, otherwise a pointer to its
        // text. The pointer leads into env, which lives until localeOf returns.
        return LocaleFromEnvironment([&env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG; the cases below take the stronger ones away in
    // turn.
    EXPECT_EQ(localeOf({{"LC_ALL", "ru_RU"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "tr_TR"}}), "ru_RU");
    EXPECT_EQ(localeOf({{"LC_MESSAGES", "fr_FR"}, {"LANG", "tr_TR"}}), "fr_FR");
    EXPECT_EQ(localeOf({{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "tr_TR"}}), "tr_TR");  // set but empty
    EXPECT_EQ(localeOf({{"LC_CTYPE", "de_DE"}}), "");  // other categories do not decide messages
}

TEST(OpenableUrl, OnlyWebAddressesWithAHost) {
    struct Case {
        const char* url;
        bool openable;
    };
    for (const Case& c :
         std::vector<Case>{{"https://example.com", true},
                           {"http://example.com/page?q=1#top", true},
                           {"HTTPS://Example.com", true},
                           {"http://x;rm -rf /", false},     // the space
                           {"http://x;rm%20-rf%20/", true},  // harmless: it is only ever one argument
                           {"javascript:alert(1)", false},
                           {"file:///etc/passwd", false},
                           {"ftp://example.com", false},
                           {"mailto:a@b.c", false},
                           {"https://", false},
                           {"http:///path", false},
                           {"http:example.com", false},
                           {" https://example.com", false},
                           {"https://example.com\nX", false},
                           {"-https://example.com", false},
                           {"", false}}) {
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << '"' << c.url << '"';
    }
}

TEST(DesktopApplicationServices, OpenUrlRefusesOtherSchemesBeforeTheLauncher) {
    RecordingLauncher launcher;
    DesktopApplicationServices services(false, launcher.Function());
    LogCapture log;
    EXPECT_FALSE(services.OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(services.OpenUrl("file:///etc/passwd"));
    // This launcher would have reported success, so the empty list shows that the refusal came
    // before it was asked.
    EXPECT_TRUE(launcher.launched->empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    EXPECT_TRUE(services.OpenUrl("https://example.com/a?b=c"));
    EXPECT_EQ(*launcher.launched, (std::vector<std::string>{"https://example.com/a?b=c"}));
}

TEST(DesktopApplicationServices, OpenUrlReportsALauncherFailureAndShowsTheNoticeForEveryAddressItCannotOpen) {
    std::vector<std::string> notices;
    const auto notice = [&](const std::string& url) { notices.push_back(url); };
    // The launcher is a temporary that is gone after this line; the function keeps its own share
    // of the list.
    DesktopApplicationServices working(false, RecordingLauncher().Function());
    working.SetOpenUrlFailedNotice(notice);
    EXPECT_TRUE(working.OpenUrl("https://example.com/ok"));
    EXPECT_TRUE(notices.empty());

    RecordingLauncher launcher;
    launcher.succeeds = false;
    DesktopApplicationServices services(false, launcher.Function());
    services.SetOpenUrlFailedNotice(notice);
    LogCapture log;
    EXPECT_FALSE(services.OpenUrl("https://example.com"));
    // A launcher that fails is logged as an error, whereas a refused address is logged as a
    // warning.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "https://example.com"));
    EXPECT_FALSE(services.OpenUrl("file:///etc\npasswd"));  // refused: shown printable
    // The launcher's failure passes the address on as it was, and the refused one arrives with its
    // line break turned into '?'.
    EXPECT_EQ(notices, (std::vector<std::string>{"https://example.com", "file:///etc?passwd"}));
}

TEST(DesktopApplicationServices, ACursorHeldFreeReachesTheWindowAndTheGamesLastWishReturnsOnTheRelease) {
    DesktopApplicationServices desktop(false, RecordingLauncher().Function());
    std::vector<bool> window;
    desktop.SetCursorLockHandler([&](bool locked) { window.push_back(locked); });
    desktop.SetCursorLocked(true);
    desktop.SetCursorHeldFree(true);  // a panel opens over the match
    EXPECT_FALSE(desktop.IsCursorLocked());
    desktop.SetCursorLocked(false);  // the game's wishes meanwhile keep the cursor free
    desktop.SetCursorLocked(true);
    EXPECT_FALSE(desktop.IsCursorLocked());
    desktop.SetCursorHeldFree(false);
    EXPECT_TRUE(desktop.IsCursorLocked());
    // Attaching the handler sends false, the lock true and the hold false. The two wishes made
    // during the hold are both passed on as false, and the release sends the last wish, true.
    EXPECT_EQ(window, (std::vector<bool>{false, true, false, false, false, true}));
}

TEST(DesktopApplicationServices, MobileFlagCursorAndReachability) {
    DesktopApplicationServices desktop(false, RecordingLauncher().Function());
    DesktopApplicationServices touch(true, RecordingLauncher().Function());
    EXPECT_FALSE(desktop.IsMobilePlatform());
    EXPECT_TRUE(touch.IsMobilePlatform());

    // A lock asked for before the window attaches reaches it when it does.
    std::vector<bool> forwarded;
    desktop.SetCursorLocked(true);
    EXPECT_TRUE(desktop.IsCursorLocked());
    desktop.SetCursorLockHandler([&](bool locked) { forwarded.push_back(locked); });
    desktop.SetCursorLocked(false);
    EXPECT_FALSE(desktop.IsCursorLocked());
    // The first entry comes from attaching, which hands over the lock set earlier; the second is
    // the unlock.
    EXPECT_EQ(forwarded, (std::vector<bool>{true, false}));
    // An empty handler detaches the window. Calling an empty std::function would throw, so the
    // lock below must be kept without forwarding it.
    desktop.SetCursorLockHandler({});
    desktop.SetCursorLocked(true);
    EXPECT_EQ(forwarded.size(), 2u);

    // Without a probe the network counts as reachable.
    EXPECT_TRUE(desktop.InternetReachable());
    bool online = false;
    // The probe is asked again on each call and its answer is not kept: changing the flag alone
    // changes the next result.
    desktop.SetInternetProbe([&] { return online; });
    EXPECT_FALSE(desktop.InternetReachable());
    online = true;
    EXPECT_TRUE(desktop.InternetReachable());
}

TEST(DesktopApplicationServices, LaunchDetachedPassesArgumentsVerbatimAndLeavesNoChild) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("launch-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Through a shell this would create "a" and "pwned"; as one argument it is one odd file name.
    const std::string name = "a;touch pwned $(touch pwned2)";
    ASSERT_TRUE(DesktopApplicationServices::LaunchDetached({"touch", (dir / name).string()}));
    // Checked straight after the launch, when the program may still be running: it must already be
    // no child of this process, and any helper process must have been reaped.
    EXPECT_TRUE(NoChildrenLeft());
    // Waiting first gives the absence checks below their meaning, since before the program has run
    // no file would exist in any case.
    EXPECT_TRUE(WaitForFile(dir / name));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    // Looked for in the working directory, because that is where a shell would have created this
    // relative name.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
    std::filesystem::remove_all(dir);
}

TEST(DesktopApplicationServices, LaunchDetachedReportsAProgramThatCannotStart) {
    LogCapture log;
    // False here means the caller learns that the program itself did not start, not merely whether
    // a process could be made.
    EXPECT_FALSE(DesktopApplicationServices::LaunchDetached({"/nonexistent/program", "x"}));
    // An empty list names no program, so it is refused and logged like the one above.
    EXPECT_FALSE(DesktopApplicationServices::LaunchDetached({}));
    EXPECT_TRUE(NoChildrenLeft());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(Application, ScopedServicesInstallAndRestore) {
    // Kept to compare addresses later: the end of the outer scope must bring back this very
    // object, not an equal one.
    ApplicationServices& original = Application::Services();
    EXPECT_NE(dynamic_cast<DesktopApplicationServices*>(&original), nullptr);
    EXPECT_FALSE(original.IsMobilePlatform());

    // The test keeps its own share of the fake, so the recorded calls can still be read after the
    // scope has ended.
    auto outer = std::make_shared<FakeApplicationServices>();
    outer->isMobilePlatform = true;
    outer->systemLanguage = SystemLanguage::Turkish;
    {
        ScopedApplicationServices outerScope(outer);
        EXPECT_EQ(&Application::Services(), outer.get());
        EXPECT_TRUE(Application::Services().IsMobilePlatform());
        EXPECT_EQ(Application::Services().SystemLanguage(), SystemLanguage::Turkish);
        {
            auto inner = std::make_shared<FakeApplicationServices>();
            ScopedApplicationServices innerScope(inner);
            EXPECT_EQ(&Application::Services(), inner.get());
        }
        // Scopes nest: the end of the inner one brings back what it had replaced, the outer fake,
        // and not the original.
        EXPECT_EQ(&Application::Services(), outer.get());

        Application::Services().SetCursorLocked(true);
        Application::Services().SetCursorLocked(false);
        // Set on the installed object itself, so it takes effect at once. The fake notes the
        // address even when told to fail, as the last check shows.
        outer->openUrlSucceeds = false;
        EXPECT_FALSE(Application::Services().OpenUrl("https://example.com"));
    }
    EXPECT_EQ(&Application::Services(), &original);
    EXPECT_EQ(outer->cursorLockCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(outer->cursorLocked);
    EXPECT_EQ(outer->openedUrls, (std::vector<std::string>{"https://example.com"}));
}

TEST(Application, InstalledServicesLiveAsLongAsTheirScope) {
    // Observes the fake without keeping it alive, so expired() tells whether another owner
    // remains.
    std::weak_ptr<FakeApplicationServices> watch;
    {
        auto fake = std::make_shared<FakeApplicationServices>();
        watch = fake;
        // Moved in, so the test holds no share of its own; the check below then shows that the
        // installation alone keeps the fake alive.
        ScopedApplicationServices scope(std::move(fake));
        EXPECT_FALSE(watch.expired());
        Application::Services().SetCursorLocked(true);
    }
    // The scope was the last owner, so a share left behind in the global services would show up
    // here.
    EXPECT_TRUE(watch.expired());
}
