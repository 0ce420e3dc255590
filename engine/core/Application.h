#pragma once
// The platform's facts and requests that the game reads through Application::Services(): mobile or
// not, the system language, cursor lock, internet reachability, opening a web address. Pause and
// focus are not here: the frame loop raises those.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PerWorld.h"

namespace engine {

enum class SystemLanguage { Unknown, English, French, German, Portuguese, Russian, Spanish, Turkish };

// The language of a POSIX locale name: "fr_FR.UTF-8" -> French, "pt_BR" -> Portuguese. The C and
// POSIX locales speak English; empty and unlisted languages give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// The locale that decides the messages' language: the first non-empty of LC_ALL, LC_MESSAGES and
// LANG, read through getEnv (std::getenv outside tests); empty when none is set.
std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& getEnv);
// Only http:// and https:// addresses with a host and without white space or control characters.
bool IsOpenableUrl(std::string_view url);

class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;
    virtual bool IsMobilePlatform() const = 0;
    virtual engine::SystemLanguage SystemLanguage() const = 0;
    // The game's wish. While the cursor is held free it is kept and takes effect on the release.
    virtual void SetCursorLocked(bool locked) = 0;
    // Whether the cursor is locked now: the game's wish, unless it is held free.
    virtual bool IsCursorLocked() const = 0;
    // A panel of the platform over the game (an advert, a service's screen) holds the cursor free
    // while it is open, whatever the game asks for meanwhile.
    virtual void SetCursorHeldFree(bool held) = 0;
    virtual bool InternetReachable() const = 0;
    // False when the address is refused or could not be handed to the browser.
    virtual bool OpenUrl(std::string_view url) = 0;
};

class DesktopApplicationServices final : public ApplicationServices {
public:
    // Hands an address that passed IsOpenableUrl to the browser; false on failure.
    using UrlLauncher = std::function<bool(const std::string& url)>;

    // touch: the launcher's --touch option (on-screen controls, as on a phone). An empty launcher
    // opens addresses with xdg-open.
    explicit DesktopApplicationServices(bool touch = false, UrlLauncher launcher = {});

    bool IsMobilePlatform() const override { return touch_; }
    engine::SystemLanguage SystemLanguage() const override { return language_; }
    void SetCursorLocked(bool locked) override;
    bool IsCursorLocked() const override { return cursorLocked_ && !heldFree_; }
    void SetCursorHeldFree(bool held) override;
    bool InternetReachable() const override;
    bool OpenUrl(std::string_view url) override;

    // The window's real locking. It is told the current state at once, so a lock requested before
    // the window existed still takes effect. An empty handler detaches it.
    void SetCursorLockHandler(std::function<void(bool locked)> handler);
    // The networking layer's reachability check; without one the internet counts as reachable.
    void SetInternetProbe(std::function<bool()> probe);
    // Shows the player a short notice when an address is refused or could not be opened (the
    // launcher puts it on screen); it gets the address, made printable.
    void SetOpenUrlFailedNotice(std::function<void(const std::string& url)> notice);

    // Starts argv[0] (looked up in PATH) with the given arguments, passed as they are and never
    // through a shell, and returns without waiting for it; the program is no child of ours, so no
    // zombie remains. False, and logged, when it could not be started.
    static bool LaunchDetached(const std::vector<std::string>& argv);

private:
    bool touch_;
    engine::SystemLanguage language_;
    UrlLauncher launcher_;
    bool cursorLocked_ = false;
    bool heldFree_ = false;
    std::function<void(bool)> cursorLockHandler_;
    std::function<bool()> internetProbe_;
    std::function<void(const std::string&)> openUrlFailed_;
};

// Scripted answers and a record of requests, for tests.
class FakeApplicationServices final : public ApplicationServices {
public:
    bool isMobilePlatform = false;
    engine::SystemLanguage systemLanguage = engine::SystemLanguage::English;
    bool internetReachable = true;
    bool openUrlSucceeds = true;  // what OpenUrl answers
    bool cursorLocked = false;    // the game's last wish
    bool cursorHeldFree = false;
    std::vector<std::string> openedUrls;  // every OpenUrl request, in order
    std::vector<bool> cursorLockCalls;    // every SetCursorLocked argument, in order

    bool IsMobilePlatform() const override { return isMobilePlatform; }
    engine::SystemLanguage SystemLanguage() const override { return systemLanguage; }
    void SetCursorLocked(bool locked) override {
        cursorLocked = locked;
        cursorLockCalls.push_back(locked);
    }
    bool IsCursorLocked() const override { return cursorLocked && !cursorHeldFree; }
    void SetCursorHeldFree(bool held) override { cursorHeldFree = held; }
    bool InternetReachable() const override { return internetReachable; }
    bool OpenUrl(std::string_view url) override {
        openedUrls.emplace_back(url);
        return openUrlSucceeds;
    }
};

class Application {
public:
    // The installed services, or a desktop implementation (not mobile) when none is installed.
    // Main thread only; do not keep the reference past the installation that provides it.
    static ApplicationServices& Services();

private:
    friend class ScopedApplicationServices;
    static PerWorld<std::shared_ptr<ApplicationServices>>& Installed();
};

// Installs services for its lifetime and puts the previous ones back. Nest them last in, first out.
class ScopedApplicationServices {
public:
    explicit ScopedApplicationServices(std::shared_ptr<ApplicationServices> services);
    ~ScopedApplicationServices();
    ScopedApplicationServices(const ScopedApplicationServices&) = delete;
    ScopedApplicationServices& operator=(const ScopedApplicationServices&) = delete;

private:
    ScopedWorldValue<std::shared_ptr<ApplicationServices>> installed_;
};

}  // namespace engine
