/*
 * Turns SDL events into device state and UI pointer input for one world. Handle is the entry
 * point: it sorts each event by type, translates codes with the three lookup functions and
 * coordinates with ToScreen, then writes to the devices found through InputDevices::Of. Mouse and
 * touch meet in Pointer, the one place that feeds UI pointers. SetSizes has to supply real sizes
 * before points map correctly, because until then both sizes are 1 by 1. Controllers live in pads_
 * from ControllerAdded until ControllerRemoved, CloseControllers or the destructor, and button and
 * axis events are looked up there by SDL's instance id.
 */
#include "engine/window/SdlInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Maps the three contiguous blocks by offset and the rest by the switch. The offset only works
// while Key lists A to Z, Digit1 to Digit9 and F1 to F12 without gaps and in SDL's order:
// SDL_SCANCODE_C is two past A, so it becomes Key::A plus 2. Keys with no entry, such as F13 or
// the keypad digits, give nullopt.
std::optional<Key> KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders its digit scancodes 1 to 9 and then 0, so 0 can't join this range and has its own
    // case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RightBracket;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Quote;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_BACKSLASH:
            return Key::Backslash;
        case SDL_SCANCODE_GRAVE:
            return Key::Backquote;
        case SDL_SCANCODE_KP_ENTER:
            return Key::NumpadEnter;
        default:
            return std::nullopt;
    }
}

// Names the face buttons by where they sit, taking SDL's A, B, X, Y as bottom, right, left and
// top. Buttons without a case, the guide button among them, give nullopt and the caller drops
// them.
std::optional<GamepadButton> GamepadButtonFromSdl(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// SDL numbers mouse buttons from 1 and a mouse may have more than five; anything past X2 gives
// nullopt.
std::optional<MouseButton> MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_X1:
            return MouseButton::Back;
        case SDL_BUTTON_X2:
            return MouseButton::Forward;
        default:
            return std::nullopt;
    }
}

// Closes what is still open without telling any world, since none is at hand here. After
// CloseControllers the map is empty and this does nothing. SDL's controller subsystem must still
// be running, because the handles belong to it.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

// Each side is raised to at least 1, so a window reported as 0 by 0 can't make ToScreen divide by
// zero.
void SdlInput::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
    window_ = glm::max(glm::vec2(window), glm::vec2(1.0f));
    drawable_ = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
}

// Scales window points to drawable pixels and then flips y. With an 800 by 600 window on a 1600 by
// 1200 drawable, the point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
glm::vec2 SdlInput::ToScreen(float windowX, float windowY) const {
    const glm::vec2 scale = drawable_ / window_;
    return {windowX * scale.x, drawable_.y - windowY * scale.y};
}

void SdlInput::Pointer(World& world, PointerInput::Kind kind, int pointer, glm::vec2 at) {
    InputDevices::Of(world).FeedPointer({kind, pointer, at});
}

// Updates the touchscreen first and then sends the same change as a UI pointer, numbered by the
// finger's slot. A finger with a negative slot has no pointer, so the UI hears nothing of it. Any
// type other than down or motion counts as a lift. Real touches and the mouse posing as a finger
// both come through here.
void SdlInput::Finger(World& world, Uint32 type, SDL_FingerID finger, glm::vec2 at) {
    Touchscreen& touch = InputDevices::Of(world).GetTouchscreen();
    if (type == SDL_FINGERDOWN) {
        touch.FingerDown(finger, at);
        // The slot is asked for after FingerDown, because a new finger is unknown to the
        // touchscreen before that call.
        if (const int slot = touch.SlotOf(finger); slot >= 0)
            Pointer(world, PointerInput::Kind::Down, slot, at);
    } else if (type == SDL_FINGERMOTION) {
        touch.FingerMove(finger, at);
        if (const int slot = touch.SlotOf(finger); slot >= 0)
            Pointer(world, PointerInput::Kind::Move, slot, at);
    } else {
        // Here the order is reversed: the slot is read before FingerUp, since a lifted finger may
        // no longer have one, and the UI still needs the number to end the right press.
        const int slot = touch.SlotOf(finger);
        touch.FingerUp(finger, at);
        if (slot >= 0) Pointer(world, PointerInput::Kind::Up, slot, at);
    }
}

// Returning true means the event belongs to input, even when nothing came of it, such as an
// unmapped key or a skipped copy. Only types without a case return false.
bool SdlInput::Handle(const SDL_Event& event, World& world) {
    InputDevices& devices = InputDevices::Of(world);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            // Auto-repeat events are kept from the keyboard device, so a held key sets its state
            // once. The editing keys below don't check for repeats, which lets a held Backspace go
            // on erasing.
            if (event.key.repeat == 0)
                if (auto key = KeyFromScancode(event.key.keysym.scancode))
                    devices.GetKeyboard().SetKey(*key, down);
            // The key has already reached the keyboard device by now, so Enter or Escape in a text
            // field is seen both there and by the field. Printable characters are not handled
            // here; they arrive as SDL_TEXTINPUT.
            EventSystem* events = EventSystem::Current();
            if (down && events && events->WantsTextInput()) {
                switch (event.key.keysym.scancode) {
                    case SDL_SCANCODE_BACKSPACE:
                        events->PressEditKey(EditKey::Backspace);
                        break;
                    case SDL_SCANCODE_RETURN:
                    case SDL_SCANCODE_KP_ENTER:
                        events->PressEditKey(EditKey::Submit);
                        break;
                    case SDL_SCANCODE_ESCAPE:
                        events->PressEditKey(EditKey::Cancel);
                        break;
                    default:
                        break;
                }
            }
            return true;
        }
        case SDL_TEXTINPUT:
            if (EventSystem* events = EventSystem::Current(); events && events->WantsTextInput())
                events->TypeText(event.text.text);
            return true;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // a finger's copy
            Mouse& mouse = devices.GetMouse();
            // Relative motion gets the same scale and y flip as positions, but no offset. At a
            // scale of 2, a move of 10 points right and 5 down adds (20, -10).
            const glm::vec2 scale = drawable_ / window_;
            mouse.AddDelta({event.motion.xrel * scale.x, -event.motion.yrel * scale.y});
            // The delta is already recorded, so looking around works while locked, whereas the
            // position stays where it was and no UI pointer moves.
            if (cursorLocked_) return true;
            const glm::vec2 at =
                ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            mouse.SetPosition(at);
            // The UI gets moves only during a left-button press. Without one, just the mouse
            // device follows the cursor.
            if (mouseHeld_) {
                if (mouseAsTouch_)
                    Finger(world, SDL_FINGERMOTION, kMouseFinger, at);
                else
                    Pointer(world, PointerInput::Kind::Move, PointerEventData::kMousePointerId, at);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            Mouse& mouse = devices.GetMouse();
            // Every mapped button reaches the mouse device, locked or not. From here on only the
            // left button matters, as it alone drives the UI pointer or the fake finger.
            if (auto button = MouseButtonFromSdl(event.button.button)) mouse.SetButton(*button, down);
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            const glm::vec2 at =
                ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (!cursorLocked_) mouse.SetPosition(at);
            // A press while locked presses no UI, but its release still ends a press made before.
            if (down && cursorLocked_) return true;
            // Lets through real changes only, so presses and releases reach the UI in pairs. If
            // the press came while the cursor was locked, mouseHeld_ stayed false, and its later
            // release is dropped here.
            if (down == mouseHeld_) return true;
            mouseHeld_ = down;
            if (mouseAsTouch_)
                Finger(world, down ? SDL_FINGERDOWN : SDL_FINGERUP, kMouseFinger, at);
            else
                Pointer(world, down ? PointerInput::Kind::Down : PointerInput::Kind::Up,
                        PointerEventData::kMousePointerId, at);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            devices.GetMouse().AddScroll(
                {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse's copy
            // SDL gives finger positions as fractions of the window from the top left, so they
            // scale straight to the drawable without ToScreen. On a 1000 by 800 drawable, (0.25,
            // 0.25) becomes (250, 600).
            const glm::vec2 at{event.tfinger.x * drawable_.x, (1.0f - event.tfinger.y) * drawable_.y};
            Finger(world, event.type, event.tfinger.fingerId, at);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, good only for opening the pad. In the
            // removal, button and axis events it is the instance id that keys pads_.
            ControllerAdded(event.cdevice.which, world);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ControllerRemoved(event.cdevice.which, world);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(event.cbutton.which);
            // A pad that was never opened, or is already closed, has no entry, and its events are
            // swallowed.
            if (it == pads_.end()) return true;
            if (auto button =
                    GamepadButtonFromSdl(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
                devices.GetGamepad(it->second.index)
                    .SetButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(event.caxis.which);
            if (it == pads_.end()) return true;
            Gamepad& pad = devices.GetGamepad(it->second.index);
            SDL_GameController* c = it->second.controller;
            // Reads the controller's current value instead of the event's, because an event
            // carries one axis and SetStick takes both. SDL's range is -32768 to 32767, so the
            // lowest value divides to slightly under -1 and the clamp brings it back.
            auto axis = [c](SDL_GameControllerAxis a) {
                return std::clamp(SDL_GameControllerGetAxis(c, a) / 32767.0f, -1.0f, 1.0f);
            };
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's stick y grows downwards; the minus sign makes pushing the stick up
                    // positive.
                    pad.SetStick(GamepadStick::Left,
                                 {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    pad.SetStick(GamepadStick::Right,
                                 {axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)});
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    pad.SetTrigger(GamepadTrigger::Left,
                                   std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    pad.SetTrigger(GamepadTrigger::Right,
                                   std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
                    break;
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

// Opens the pad first, as its instance id is read from the open handle, and then registers it. A
// failed open is logged and leaves pads_ unchanged.
void SdlInput::ControllerAdded(int deviceIndex, World& world) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.contains(instance)) {  // SDL announces pads present at start-up once more
        // SDL counts opens of the same controller, so this close gives back only the extra one and
        // the handle in pads_ stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    // Tries 0, 1, 2 and so on until no pad holds the number. With pads on 0 and 2 the new one gets
    // 1, and the others keep theirs.
    int index = 0;
    for (bool taken = true; taken;) {
        taken =
            std::any_of(pads_.begin(), pads_.end(), [&](const auto& p) { return p.second.index == index; });
        if (taken) ++index;
    }
    pads_[instance] = {controller, index};
    InputDevices::Of(world).GetGamepad(index).SetConnected(true);
    // SDL may return null for the name, which can't be appended to a string, hence the fallback.
    const char* name = SDL_GameControllerName(controller);
    Log::Info("gamepad " + std::to_string(index) + " connected: " + (name ? name : "unnamed"));
}

// An unknown id is ignored. The gamepad is marked disconnected and logged before the erase, since
// both steps need the index stored in the entry.
void SdlInput::ControllerRemoved(SDL_JoystickID instance, World& world) {
    auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    InputDevices::Of(world).GetGamepad(it->second.index).SetConnected(false);
    Log::Info("gamepad " + std::to_string(it->second.index) + " disconnected");
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

// Unlike the destructor, this has a world to inform, so no gamepad is left reading as connected.
// Clearing the map keeps the closed handles from being closed again later.
void SdlInput::CloseControllers(World& world) {
    for (auto& [id, pad] : pads_) {
        InputDevices::Of(world).GetGamepad(pad.index).SetConnected(false);
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
}

}  // namespace engine
