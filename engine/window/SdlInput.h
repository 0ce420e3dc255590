#pragma once
// SDL events into the engine's input devices and the UI's pointers.
//
// Keyboard keys by scancode (the key's place, so WASD stays put on any layout); the mouse's
// position, buttons, wheel and relative motion (which keeps arriving while the cursor is locked);
// game controllers through SDL's controller mapping, hot-plugged (a pad takes the lowest free
// gamepad index and keeps it until it is pulled out); touch fingers.
//
// UI pointers: the mouse's left button is the mouse pointer while the cursor is free; each finger
// is the pointer of its touchscreen slot. They are fed to the world's input devices, which hand them
// to the event system in the next frame's input phase (InputDevices.h); typed text and editing keys
// go to the focused field at once. SDL's copies of one as the other are skipped, so a touch
// never presses twice. With `mouseAsTouch` (the launcher's --touch) the mouse also plays a finger,
// driving the on-screen controls the way a phone would.
//
// Screen points: SDL's window coordinates (top-left, y down, in window points) become screen
// pixels (bottom-left, y up) of the drawable, which can be larger on a high-density display.
#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <map>
#include <optional>

#include "engine/input/Gamepad.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"

namespace engine {

class World;

std::optional<Key> KeyFromScancode(SDL_Scancode code);
std::optional<GamepadButton> GamepadButtonFromSdl(SDL_GameControllerButton button);
std::optional<MouseButton> MouseButtonFromSdl(Uint8 button);

class SdlInput {
public:
    // The fake mouse finger's id (SDL's own touch ids are never this).
    static constexpr SDL_FingerID kMouseFinger = -2;

    explicit SdlInput(bool mouseAsTouch = false) : mouseAsTouch_(mouseAsTouch) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Sizes for mapping points: the window's in points and its drawable in pixels.
    void SetSizes(glm::ivec2 window, glm::ivec2 drawable);
    // While locked, motion is relative and the mouse presses no UI.
    void SetCursorLocked(bool locked) { cursorLocked_ = locked; }

    // Feeds one event into `world`'s devices (and typed text to its current event system). False for events
    // that are not input (the window handles those).
    bool Handle(const SDL_Event& event, World& world);

    // Drops every controller this feeder opened (their gamepads read disconnected).
    void CloseControllers(World& world);

    glm::vec2 ToScreen(float windowX, float windowY) const;

private:
    void ControllerAdded(int deviceIndex, World& world);
    void ControllerRemoved(SDL_JoystickID instance, World& world);
    // A UI pointer's press, move or release, for the event system in the next frame's input.
    static void Pointer(World& world, PointerInput::Kind kind, int pointer, glm::vec2 at);
    void Finger(World& world, Uint32 type, SDL_FingerID finger, glm::vec2 at);

    bool mouseAsTouch_;
    bool cursorLocked_ = false;
    bool mouseHeld_ = false;
    glm::vec2 window_{1.0f}, drawable_{1.0f};
    struct Pad {
        SDL_GameController* controller;
        int index;
    };
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace engine
