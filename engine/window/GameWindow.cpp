/*
 * Owns the SDL window and its GL context, and links them to one world at a time. Open sets up SDL,
 * the window and the context in that order and undoes them on failure; the constructor then builds
 * the renderer and the painter, which need the context. Attach registers Render as a system in the
 * world's Draw phase, so drawing happens inside the world's frame, while PumpEvents and Present
 * are called around it. Sizes flow from SDL through UpdateSizes to the input and to Screen.
 */
#include "engine/window/GameWindow.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/UiPainter.h"

namespace engine {
namespace {
// Steady time, so a change of the system clock cannot disturb the timings. Only differences
// between two readings mean anything.
double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool GameWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<GameWindow> {
        if (error) *error = what + (SDL_GetError()[0] ? std::string(": ") + SDL_GetError() : std::string());
        return nullptr;
    };
    // With mouseAsTouch the input object gets the same option, so SDL must not make touch events
    // out of the mouse as well.
    if (options.mouseAsTouch) SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // A fullscreen window stays up when the focus moves to another window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail("no display to open a window on");
    // Missing gamepad support is no reason to fail: the window opens without it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("gamepads are unavailable: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.size.x), std::max(1, options.size.y), flags);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return fail("the window could not be opened");
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return fail("OpenGL 3.3 is not available");
    }
    // If the constructor throws, for example over a shader that does not compile, ~GameWindow
    // never runs, so what was opened here is released here. Members already built are destroyed
    // during the unwinding, while the context still exists.
    try {
        return std::unique_ptr<GameWindow>(new GameWindow(window, context, options));
    } catch (const std::exception& e) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        if (error) *error = std::string("the renderer could not start: ") + e.what();
        return nullptr;
    }
}

GameWindow::GameWindow(SDL_Window* window, SDL_GLContext context, const WindowOptions& options)
    : window_(window),
      context_(context),
      input_(options.mouseAsTouch),
      windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.size.x),
                std::max(1, options.size.y)},
      fullscreen_(options.fullscreen) {
    // The swap interval and the GL objects built below belong to the current context, so this
    // comes first.
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync where the driver has it, else plain vsync, else none.
    vsync_ = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    renderer_ = std::make_unique<GlRenderer>();
    painter_ = std::make_unique<UiPainter>();
    // This brings SDL in line with textInput_, which starts false; PumpEvents calls SDL only when
    // the wish changes.
    SDL_StopTextInput();  // only while a text field has the focus
    UpdateSizes();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("window: OpenGL ") + (version ? version : "?") + " on " +
              (renderer ? renderer : "?") + (vsync_ ? ", vsync" : ", no vsync"));
}

GameWindow::~GameWindow() {
    // The order matters: the world must drop the draw system while the window is whole, and the
    // painter and renderer must go before the context, because deleting GL objects needs it. Left
    // to the members' own destruction, they would go after it.
    Detach();
    painter_.reset();
    renderer_.reset();
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void GameWindow::Attach(World& world) {
    Detach();
    world_ = &world;
    // The guard lives in the world's draw system: when the world drops the system (on Detach, or
    // when it is destroyed) the window lets go of it.
    struct Guard {
        GameWindow* window;
        World* world;
        Guard(GameWindow* w, World* of) : window(w), world(of) {}
        Guard(const Guard&) = delete;
        ~Guard() {
            // The comparison keeps a guard that dies late from clearing a different world attached
            // since.
            if (window->world_ == world) window->world_ = nullptr;
        }
    };
    // Copies of the lambda share one guard, so its destructor runs once, when the last copy is
    // gone.
    auto guard = std::make_shared<Guard>(this, &world);
    drawSystem_ = world.AddSystem(
        Phase::Draw, [this, guard] { Render(); }, "render");
}

void GameWindow::Detach() {
    if (!world_) return;
    // Removing the system can destroy the guard, which sets world_ to null, so the world is held
    // in a local reference.
    World& world = *world_;
    input_.CloseControllers(world);
    world.RemoveSystem(drawSystem_);
    world_ = nullptr;
}

glm::ivec2 GameWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Never below 1 in either direction, so an aspect ratio taken from it cannot divide by zero.
    return {std::max(1, w), std::max(1, h)};
}

bool GameWindow::Minimized() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// Window units and pixels can differ: on a high-DPI display a 1280x720 window may have 2560x1440
// pixels. The input gets both sizes, Screen the pixels.
void GameWindow::UpdateSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::ivec2 drawable = DrawableSize();
    input_.SetSizes({w, h}, drawable);
    Screen::SetSize(glm::vec2(drawable));
}

void GameWindow::SetFullscreen(bool on) {
    const bool entering = on && !fullscreen_, leaving = !on && fullscreen_;
    if (entering) {
        // Read before the window is stretched over the display below, or the display's own size
        // would be remembered.
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        // Without a window manager nobody answers SDL's fullscreen request: the window would keep
        // its size while SDL reports the display's, and the layout would be cropped. So the window
        // covers the display first, and a window manager then takes it over.
        SDL_Rect display;
        // The display index is negative on an error; the first display is used then.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("fullscreen could not be changed: ") + SDL_GetError());
        // From here `on` is the state really reached. A failed entry makes it false, so the block
        // below restores the window; a failed exit makes it true, and nothing is restored.
        on = fullscreen_;
    }
    // Back in a window (or when fullscreen failed), its own size and place again: SDL would go on
    // reporting the display's size there too.
    if ((leaving && !on) || (entering && !on)) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = on;
    UpdateSizes();
}

void GameWindow::SetCursorLocked(bool locked) {
    cursorLocked_ = locked;
    input_.SetCursorLocked(locked);
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0) {
        // Without relative mode: hide the cursor and keep it inside the window.
        SDL_ShowCursor(locked ? SDL_DISABLE : SDL_ENABLE);
        SDL_SetWindowGrab(window_, locked ? SDL_TRUE : SDL_FALSE);
    }
}

bool GameWindow::PumpEvents() {
    bool open = true;
    SDL_Event event;
    // In this loop `continue` consumes an event and `break` passes it on to the world's input. The
    // queue is emptied even after a request to close.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                continue;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSizes();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (world_) world_->SetApplicationFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (world_) world_->SetApplicationFocused(false);
                        break;
                    default:
                        break;
                }
                continue;
            case SDL_KEYDOWN:
                // Repeats are ignored, so holding the key down toggles once rather than
                // flickering; a repeated press goes on to the input like other keys.
                if (event.key.repeat == 0 && (event.key.keysym.scancode == SDL_SCANCODE_F11 ||
                                              (event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                                               (event.key.keysym.mod & KMOD_ALT)))) {
                    SetFullscreen(!fullscreen_);
                    continue;
                }
                break;
            default:
                break;
        }
        if (world_) input_.Handle(event, *world_);
    }
    // Typed text only while a field wants it, so no IME pops up over the game.
    const EventSystem* events = EventSystem::Current();
    const bool wants = events && events->WantsTextInput();
    if (wants != textInput_) {
        textInput_ = wants;
        wants ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    return open;
}

void GameWindow::ListenFromMainCamera() {
    Camera* camera = Camera::Main();
    // Checked every frame, so a camera that becomes the main one later gets its listener too, and
    // one that has a listener gets no second.
    if (camera && !camera->GetEntity().GetComponent<AudioListener>())
        camera->GetEntity().AddComponent<AudioListener>();
}

void GameWindow::Render() {
    if (!world_) return;
    SDL_GL_MakeCurrent(window_, context_);
    const glm::ivec2 size = DrawableSize();
    // Catches a size change that no window event has reported yet, so the layout matches the
    // viewport of this frame.
    if (glm::vec2(size) != Screen::Size()) UpdateSizes();
    ListenFromMainCamera();
    const double start = Seconds();
    const float deltaTime = world_->GetTime().unscaledDeltaTime;
    int backdrops = 0;
    // The renderer calls the lambda after the sky and before the meshes, which puts backdrops
    // behind the scene. Their time therefore counts as scene time, although their number is added
    // to graphics.
    timings_.meshes = renderer_->Draw(*world_, Camera::Main(), size, [&] {
        backdrops = painter_->Draw(*world_, size, deltaTime, UiPainter::Layer::Backdrop);
    });
    // GL calls may return before the work is done; without the wait the timings mostly measure
    // handing it over.
    if (finishEachPart_) glFinish();
    const double mid = Seconds();
    timings_.graphics = backdrops + painter_->Draw(*world_, size, deltaTime);
    if (finishEachPart_) glFinish();
    timings_.scene = mid - start;
    timings_.ui = Seconds() - mid;
}

void GameWindow::Present() { SDL_GL_SwapWindow(window_); }

bool GameWindow::SaveScreenshot(const std::filesystem::path& file) {
    const glm::ivec2 size = DrawableSize();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 3);
    // By default GL pads rows to 4 bytes, so a row 5 pixels wide would take 16 bytes instead of 15
    // and overrun the tightly packed buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);  // GL rows run bottom-up
    const int stride = size.x * 3;
    if (!stbi_write_png(file.c_str(), size.x, size.y, 3, pixels.data(), stride)) {
        Log::Error("screenshot could not be written to " + file.string());
        return false;
    }
    Log::Info("screenshot written to " + file.string());
    return true;
}

}  // namespace engine
