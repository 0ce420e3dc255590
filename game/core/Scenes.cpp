/*
 * Turns a scene value into its name as a view of a string literal, so the result stays valid for
 * the whole run and allocates nothing.
 */
#include "game/core/Scenes.h"

std::string_view SceneName(Scenes scene) {
    switch (scene) {
        case Scenes::Menu:
            return "Menu";
        case Scenes::House:
            return "House";
        case Scenes::Farm:
            return "Farm";
        case Scenes::Saloon:
            return "Saloon";
        case Scenes::OnlineLobby:
            return "OnlineLobby";
        case Scenes::OnlineSession:
            return "OnlineSession";
    }
    return "";
}
