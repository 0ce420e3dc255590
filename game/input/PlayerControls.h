#pragma once
// The game's input description ("PlayerControls"): the action maps "Player" and "UI" and the
// control schemes, in the input-action system's JSON format. The text is content/input/PlayerControls.json
// byte for byte, embedded so the game never reads it from a file; a test keeps the two equal.
#include <string_view>

struct PlayerControls {
    static std::string_view Json();
};
