// The game's launcher. Launcher options choose where data lives and how the game runs on this
// machine; they never change a game rule.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "content/Game.h"
#include "content/ui/SpritePictures.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/session/OnlineConnector.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/LocalGamesPlatform.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/OverlayAdvertService.h"
#include "engine/services/OverlayPanel.h"
#include "engine/services/PlatformServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePreferencesStore.h"
#include "engine/storage/Preferences.h"
#include "engine/window/GameWindow.h"

namespace {
// A signal handler may portably write little more than this type of flag. OnSignal sets it and
// does nothing else, so the frame loop notices the request between frames and the normal teardown
// still runs.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

struct Options {
    bool headless = false;
    bool touch = false;
    long frames = -1;  // run until closed
    // Empty means no folder was given, and main then asks engine::DataFolder for one. Parse
    // refuses an empty --data-dir, so the two cases cannot be confused.
    std::string dataDir;
    std::string relay;  // HOST[:PORT]; empty: the settings file's, else this machine
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::string screenshot;  // PNG of the last frame, when set
};

const char* kUsage =
    "usage: nibbet [options]\n"
    "  --headless        run the frame loop without a window, GL or audio device\n"
    "  --frames N        stop after N frames\n"
    "  --data-dir DIR    keep saved progress in DIR (default: $XDG_DATA_HOME/nibbet or "
    "~/.local/share/nibbet)\n"
    "  --windowed        play in a window (the default)\n"
    "  --fullscreen      play fullscreen (F11 or Alt+Enter toggles)\n"
    "  --size WxH        the window's size in pixels (default 1280x720)\n"
    "  --screenshot FILE write the last frame as a PNG when the game ends (needs the window)\n"
    "  --touch           behave as a touch device: on-screen controls, driven by mouse or touch\n"
    "  --relay HOST[:PORT]  the session relay for online play (default: the \"relay\" line of\n"
    "                    ~/.config/nibbet/settings.cfg, else this machine; when none answers the\n"
    "                    game starts its own on 127.0.0.1:41750 for the games on this machine)\n"
    "  --help            show this text\n";

// Returns nullopt after it has printed its own message, so main just exits with 2. Arguments are
// applied left to right and the last one wins: "--fullscreen --windowed" ends up windowed. The
// help option leaves the process from here with status 0.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read a value as an
        // option. It gives null at the end of the line, which callers must test, and does not look
        // at the text: "--data-dir --touch" takes "--touch" as the folder.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--size") {
            const char* v = value();
            int w = 0, h = 0;
            char tail = 0;
            // The extra %c catches trailing text. "1280x720" fills two fields and passes,
            // "1280x720p" fills three and "1280" one, so both are refused. The null test must stay
            // first, because sscanf may not be given a null string.
            if (!v || std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 ||
                h > 16384) {
                std::fprintf(stderr, "nibbet: --size needs WIDTHxHEIGHT in pixels, for example 1280x720\n");
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot") {
            const char* v = value();
            if (!v || !*v) {
                std::fprintf(stderr, "nibbet: --screenshot needs a file name\n");
                return std::nullopt;
            }
            o.screenshot = v;
        } else if (a == "--touch") {
            o.touch = true;
        } else if (a == "--frames") {
            const char* v = value();
            char* end = nullptr;
            o.frames = v ? std::strtol(v, &end, 10) : -1;
            // Without a value, end is still null, so !v has to be tested before *end is read.
            // "10s" stops at the 's' and is refused. Negative counts are refused too, which keeps
            // -1 free to mean no limit.
            if (!v || *end != '\0' || o.frames < 0) {
                std::fprintf(stderr, "nibbet: --frames needs a whole number of frames\n");
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const char* v = value();
            if (!v || !*v) {
                std::fprintf(stderr, "nibbet: --data-dir needs a folder\n");
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--relay") {
            const char* v = value();
            std::string error;
            // The parsed address is used only as a check here. The text itself is stored and goes
            // to LoadOnlineOptions later.
            if (!v || !engine::RelayAddress::Parse(v, &error)) {
                std::fprintf(stderr, "nibbet: --relay needs HOST or HOST:PORT (%s)\n", error.c_str());
                return std::nullopt;
            }
            o.relay = v;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "nibbet: unknown option '%s'\n%s", argv[i], kUsage);
            return std::nullopt;
        }
    }
    return o;
}
}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) return 2;

    // An explicit --data-dir wins over the default folder. The result can be empty only on the
    // default path.
    std::optional<std::filesystem::path> folder =
        options->dataDir.empty() ? engine::DataFolder("nibbet") : std::filesystem::path(options->dataDir);
    if (!folder) {
        std::fprintf(stderr, "nibbet: no data folder (set HOME or XDG_DATA_HOME, or pass --data-dir)\n");
        return 1;
    }
    auto desktop = std::make_shared<engine::DesktopApplicationServices>(options->touch);
    // The scoped objects in main need names: a temporary would be destroyed at the end of its own
    // statement. Being locals, they go in reverse order of declaration, after the inner block that
    // holds the world.
    engine::ScopedApplicationServices platform(desktop);
    // Online play: the configured relay, or one inside this game when none answers; reachable
    // whenever one of them is, so a local network needs no internet.
    const auto config = engine::ConfigFolder("nibbet");
    auto online = engine::OnlineConnector::Create(engine::LoadOnlineOptions(
        options->relay, config ? std::optional(*config / "settings.cfg") : std::nullopt));
    engine::OnlineConnector::Install(online);
    // The lambda holds its own copy of online, so the probe does not depend on the lifetime of the
    // local variable.
    desktop->SetInternetProbe([online] { return online->Reachable(); });
    engine::ScopedPreferences preferences(std::make_shared<engine::FilePreferencesStore>(*folder));

    // The desktop's platform services: adverts as panels over the game, analytics, achievements and
    // notifications kept in the data folder.
    auto adverts = std::make_shared<engine::OverlayAdvertService>();
    auto games = std::make_shared<engine::LocalGamesPlatform>(*folder);
    auto notifications = std::make_shared<engine::LocalNotifications>(*folder);
    // The analytics object is made in place because nothing else here needs it. The other three
    // stay in locals, since they must be attached to the world and detached from it later.
    engine::ScopedPlatformServices services(
        {adverts, std::make_shared<engine::JsonLinesAnalytics>(*folder), games, notifications});
    // A store page or link that cannot be opened says so on screen.
    desktop->SetOpenUrlFailedNotice([notifications](const std::string& url) {
        notifications->ShowNotice(engine::PanelText("Overlay.LinkFailed", "The link could not be opened"),
                                  url);
    });

    // Installed before the window and world exist. A signal during startup lets the setup finish,
    // then the loop runs no frame and the teardown follows as usual.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (options->headless && !options->screenshot.empty()) {
        std::fprintf(stderr, "nibbet: --screenshot needs the window (leave out --headless)\n");
        return 2;
    }
    std::unique_ptr<engine::GameWindow> window;
    if (!options->headless) {
        // This text stands when no display is found, since Open is then not called. When Open is
        // tried and fails, it gets the string to put its own reason in.
        std::string error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        if (engine::GameWindow::DisplayAvailable()) {
            engine::WindowOptions w;
            w.size = {options->width, options->height};
            w.fullscreen = options->fullscreen;
            w.mouseAsTouch = options->touch;
            window = engine::GameWindow::Open(w, &error);
        }
        if (!window) {
            std::fprintf(stderr,
                         "nibbet: cannot open a window: %s; to play without one run: nibbet --headless\n",
                         error.c_str());
            return 1;
        }
        // The handler captures a plain pointer that does not own the window, while desktop
        // outlives the window. It therefore has to be cleared before window.reset().
        desktop->SetCursorLockHandler([w = window.get()](bool locked) { w->SetCursorLocked(locked); });
        SpritePictures::Register();
    }
    // Starts true so that a run without --screenshot exits with 0.
    bool shotWritten = true;
    {
        engine::World world;
        // A hidden or dragged window must not make the game jump.
        world.GetTime().maximumDeltaTime = 0.1f;
        if (window) {
            engine::AudioSystem::InstallDevice(world);
            window->Attach(world);
        }
        // Services are attached before InstallGame and LoadScene, so the first scene already finds
        // them connected to its world.
        adverts->Attach(world);
        games->Attach(world);
        notifications->Attach(world);
        online->Attach(world);
        InstallGame(world);
        world.LoadScene(0);
        // Without vsync, minimised, or headless, the loop keeps to 60 frames a second itself.
        const auto frameTime = std::chrono::microseconds(16667);
        // An absolute deadline, moved on by a fixed step, keeps small sleep errors from adding up.
        auto next = std::chrono::steady_clock::now();
        // The count is tested before each frame, so "--frames 3" runs frames 0, 1 and 2, and
        // "--frames 0" runs none.
        for (long frame = 0; !gStop && (options->frames < 0 || frame < options->frames); ++frame) {
            if (window && !window->PumpEvents()) break;  // the window was closed
            world.Frame();
            if (window) window->Present();
            // While vsync paces a visible window, next is left alone and grows old. The stall test
            // below brings it up to date when this branch is entered again, for example on
            // minimising.
            if (!window || !window->VsyncActive() || window->Minimized()) {
                next += frameTime;
                const auto now = std::chrono::steady_clock::now();
                // A delay of up to one frame past the deadline is made up, a longer one is
                // dropped. With a deadline at 16.7 ms, finishing at 20 ms keeps it and the
                // following one stays at 33.3 ms; finishing at 50 ms moves it to 50 and the
                // following one to 66.7 ms.
                if (next < now - frameTime) next = now;  // after a stall, no catching up
                std::this_thread::sleep_until(next);
            }
        }
        // Must come before Detach, while the window still has the world to draw. It also runs when
        // the loop ended through a closed window or a signal.
        if (window && !options->screenshot.empty()) {
            window->Render();  // the last frame once more, into the back buffer that is read
            shotWritten = window->SaveScreenshot(options->screenshot);
        }
        // The window and the services outlive the world, so each is detached while the world still
        // exists.
        if (window) window->Detach();
        desktop->SetCursorLockHandler({});
        desktop->SetOpenUrlFailedNotice({});
        adverts->Detach();
        games->Detach();
        notifications->Detach();
        online->Detach();
    }  // the world's shutdown runs every destroy callback before the store goes
    window.reset();
    engine::OnlineConnector::Install(nullptr);
    // A screenshot that could not be written is the one failure after startup that this status
    // reports.
    return shotWritten ? 0 : 1;
}
