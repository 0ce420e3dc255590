#pragma once
// The game's input description ("PlayerControls"): the action maps "Player" and "UI" and the
// control schemes, in the input-action system's JSON format: content/input/PlayerControls.json,
// built into the game at build time (cmake/EmbedTexts.cmake), so the game never reads it from a file.
#include <string_view>

struct PlayerControls {
    static std::string_view Json();
};
