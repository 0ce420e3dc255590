/*
 * Answers the game's platform questions on a desktop and carries out its requests. The language is
 * worked out once, at construction, from the locale variables. The cursor setters store their flag
 * and pass the combined state to the window's handler. OpenUrl checks an address, hands it to the
 * launcher, by default xdg-open through LaunchDetached, and raises the notice on either failure.
 * Application::Services finds the installed services in a per-world slot and fills an empty one
 * with the desktop kind.
 */
#include "engine/core/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != prefix[i]) return false;
    }
    return true;
}

bool IsControlOrSpace(char c) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would pass as control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

// For log lines: an address that was refused may hold line breaks.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (IsControlOrSpace(c) && c != ' ') c = '?';
    }
    return out;
}

bool OpenWithXdgOpen(const std::string& url) {
    return DesktopApplicationServices::LaunchDetached({"xdg-open", url});
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write a hyphen before the territory.
    const size_t end = locale.find_first_of("_.@-");
    std::string language;
    for (char c : locale.substr(0, end)) language += Lower(c);
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr Entry kTable[] = {
        {"c", SystemLanguage::English},  {"posix", SystemLanguage::English},
        {"en", SystemLanguage::English}, {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},  {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian}, {"es", SystemLanguage::Spanish},
        {"tr", SystemLanguage::Turkish},
    };
    for (const Entry& entry : kTable) {
        if (language == entry.code) return entry.language;
    }
    return SystemLanguage::Unknown;
}

std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& getEnv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getEnv(name);
        // A variable set to nothing counts as unset: with LC_ALL="" and LANG="de_DE" the result is
        // "de_DE".
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

bool IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (char c : url) {
        if (IsControlOrSpace(c)) return false;
    }
    return true;
}

DesktopApplicationServices::DesktopApplicationServices(bool touch, UrlLauncher launcher)
    : touch_(touch),
      language_(SystemLanguageFromLocale(LocaleFromEnvironment(std::getenv))),
      launcher_(launcher ? std::move(launcher) : UrlLauncher(OpenWithXdgOpen)) {}

void DesktopApplicationServices::SetCursorLocked(bool locked) {
    cursorLocked_ = locked;
    // The handler gets the effective state, not the wish: locking while the cursor is held free
    // reports false, and the release in SetCursorHeldFree then reports true.
    if (cursorLockHandler_) cursorLockHandler_(IsCursorLocked());
}

void DesktopApplicationServices::SetCursorHeldFree(bool held) {
    heldFree_ = held;
    if (cursorLockHandler_) cursorLockHandler_(IsCursorLocked());
}

void DesktopApplicationServices::SetCursorLockHandler(std::function<void(bool)> handler) {
    cursorLockHandler_ = std::move(handler);
    if (cursorLockHandler_) cursorLockHandler_(IsCursorLocked());
}

bool DesktopApplicationServices::InternetReachable() const {
    return internetProbe_ ? internetProbe_() : true;
}

void DesktopApplicationServices::SetInternetProbe(std::function<bool()> probe) {
    internetProbe_ = std::move(probe);
}

void DesktopApplicationServices::SetOpenUrlFailedNotice(std::function<void(const std::string&)> notice) {
    openUrlFailed_ = std::move(notice);
}

bool DesktopApplicationServices::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning(
            Str("OpenUrl refused \"", Printable(url), "\": only http and https addresses are opened"));
        if (openUrlFailed_) openUrlFailed_(Printable(url));
        return false;
    }
    const std::string address(url);
    if (!launcher_(address)) {
        Log::Error(Str("OpenUrl could not open \"", address, "\""));
        if (openUrlFailed_) openUrlFailed_(address);
        return false;
    }
    return true;
}

bool DesktopApplicationServices::LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        Log::Error("LaunchDetached: no program given");
        return false;
    }
    // Everything the children need is prepared before fork: after it only async-signal-safe calls.
    std::vector<char*> args;
    // The pointers lead into argv's own strings, which outlive the fork; execvp does not write to
    // them, hence the const_cast.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Error(Str("LaunchDetached ", argv.front(), ": pipe failed: ", std::strerror(errno)));
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        // Saved at once, since the close calls below may overwrite errno.
        const int error = errno;
        close(report[0]);
        close(report[1]);
        Log::Error(Str("LaunchDetached ", argv.front(), ": fork failed: ", std::strerror(error)));
        return false;
    }
    if (child == 0) {
        // The intermediate: leaves our session (a terminal's Ctrl+C stays with the game), starts the
        // program and exits at once, so the program is handed to init and never becomes our zombie.
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        // _exit skips the exit handlers and stdio flushing copied from the game, which would
        // otherwise run a second time here.
        if (grandchild > 0) _exit(0);
        if (grandchild == 0) {
            sigset_t none;
            sigemptyset(&none);
            // The signal mask and ignored signals survive exec, so the program would inherit the
            // game's; both are set back to their defaults first.
            sigprocmask(SIG_SETMASK, &none, nullptr);
            signal(SIGPIPE, SIG_DFL);
            execvp(args[0], args.data());
        }
        const int error = errno;  // of the failed fork or exec
        [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        _exit(127);
    }
    // The pipe reports its end only when every write end is closed; with ours still open, the read
    // below would wait forever after a successful start.
    close(report[1]);
    int status = 0;
    // Reaps the intermediate, which exits right after its fork, so this wait is short; a signal
    // may interrupt it, hence the loop.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        // Blocks until the exec succeeds or fails. Success closes the pipe and gives 0 bytes; a
        // missing program sends its errno, ENOENT, so got is positive.
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) {
        Log::Error(Str("LaunchDetached ", argv.front(), ": could not start: ", std::strerror(error)));
        return false;
    }
    return true;
}

ApplicationServices& Application::Services() {
    // A reference to the slot itself, so the default made below stays installed and later calls
    // return the same object with its cursor state and handlers.
    std::shared_ptr<ApplicationServices>& installed = *Installed();
    if (!installed) installed = std::make_shared<DesktopApplicationServices>();
    return *installed;
}

PerWorld<std::shared_ptr<ApplicationServices>>& Application::Installed() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static PerWorld<std::shared_ptr<ApplicationServices>> installed{InheritFromCreator{}};
    return installed;
}

ScopedApplicationServices::ScopedApplicationServices(std::shared_ptr<ApplicationServices> services)
    : installed_(Application::Installed(), std::move(services)) {}

ScopedApplicationServices::~ScopedApplicationServices() = default;

}  // namespace engine
