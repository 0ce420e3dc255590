#pragma once
// Other games of ours, with their store links. Designer data.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

struct OtherGame {
    std::string ruName;     // label in Russian
    std::string otherName;  // label in every other language
    std::string url;
    std::shared_ptr<const engine::Sprite> icon;
};

struct OtherGamesDatabase {
    std::vector<OtherGame> otherGames;
};
