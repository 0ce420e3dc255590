#pragma once
// The scenes a part can request, and the maps a player can choose.
#include <string_view>

enum class Scenes { Menu = 0, House = 1, Farm = 2, Saloon = 3, OnlineLobby = 4, OnlineSession = 5 };

// The value's name ("House"); the scene references of content use these names.
std::string_view SceneName(Scenes scene);
