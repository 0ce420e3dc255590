#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, the 3D view and the UI drawn into it,
// and SDL's events fed into the world's input devices.
//
// A frame with a window: PumpEvents (input, window events), World::Frame (whose Draw phase renders
// through the system Attach adds), then Present. Closing the window (or SDL's quit) makes
// PumpEvents return false; the launcher then ends its loop and lets the world shut down, which is
// when the game's own saving runs, as it does without a window. F11 and Alt+Enter toggle
// fullscreen (the desktop's size, not a mode change), with or without a window manager; back in a
// window it has its own size and place again.
#include <SDL2/SDL.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/window/SdlInput.h"

namespace engine {

class GlRenderer;
class UiPainter;

struct WindowOptions {
    std::string title = "Nibbet";
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool vsync = true;
    bool mouseAsTouch = false;  // --touch: the mouse plays a finger
    bool hidden = false;        // benchmarks and tests that only read pixels back
};

// How long the last frame's drawing took, in seconds (with SetFinishEachPart the GL work is
// waited for, so software GL's cost is counted where it arises).
struct DrawTimings {
    double scene = 0;
    double ui = 0;
    int meshes = 0;
    int graphics = 0;
};

class GameWindow {
public:
    // Whether a display is reachable at all: DISPLAY or WAYLAND_DISPLAY is set.
    static bool DisplayAvailable();
    // Opens the window, or returns nullptr with the reason in `error`.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string* error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Renders `world` in its Draw phase from now on (one world at a time). A world destroyed while
    // attached detaches itself, so the window never reaches into a world that is gone.
    void Attach(World& world);
    void Detach();
    bool Attached() const { return world_ != nullptr; }

    // Handles every pending SDL event; false once the window was asked to close.
    bool PumpEvents();
    // Draws the attached world as it stands (the Draw phase calls this).
    void Render();
    void Present();

    // The last rendered frame (before Present) as a PNG; false, with the reason logged, on failure.
    bool SaveScreenshot(const std::filesystem::path& file);

    void SetFullscreen(bool on);
    bool IsFullscreen() const { return fullscreen_; }
    void SetCursorLocked(bool locked);
    bool CursorLocked() const { return cursorLocked_; }
    bool VsyncActive() const { return vsync_; }
    // Minimised or hidden: swaps may not wait for the display then.
    bool Minimized() const;
    glm::ivec2 DrawableSize() const;
    void SetFinishEachPart(bool on) { finishEachPart_ = on; }
    const DrawTimings& LastTimings() const { return timings_; }
    SDL_Window* Handle() const { return window_; }
    SdlInput& Input() { return input_; }

private:
    GameWindow(SDL_Window* window, SDL_GLContext context, const WindowOptions& options);
    void UpdateSizes();
    void ListenFromMainCamera();

    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<UiPainter> painter_;
    SdlInput input_;
    World* world_ = nullptr;  // cleared by the draw system's guard when the world goes first
    SystemId drawSystem_ = 0;
    SDL_Rect windowed_;  // the window's place and size before it went fullscreen
    bool fullscreen_ = false;
    bool cursorLocked_ = false;
    bool vsync_ = false;
    bool textInput_ = false;
    bool finishEachPart_ = false;
    DrawTimings timings_;
};

}  // namespace engine
