#pragma once
#include <string>
#include <vector>

#include "game/localization/Translation.h"

enum class AchivTypes {
    FirstGame = 0,
    NibbetWin = 1,
    GlimmokWin = 2,
    Defeat = 3,
    Shopping = 4,
    Style = 5,
    GlimmokKing = 6,
    Rich = 7,
    Beginner = 8,
    Professional = 9,
    Legend = 10,
};

struct Achievement {
    AchivTypes achivType = AchivTypes::FirstGame;
    std::string id;                  // the games service's identifier
    std::vector<Translation> names;  // what its screen calls it, per language

    Achievement() = default;
    Achievement(AchivTypes type, std::string id_, std::vector<Translation> names_ = {})
        : achivType(type), id(std::move(id_)), names(std::move(names_)) {}
};

// Designer data: one entry per kind.
struct AchivConfigsData {
    std::vector<Achievement> achievements;
};

// The games service's identifiers of the eleven achievements (the ones in use come from
// AchivConfigsData).
namespace GamesServiceIds {
inline constexpr const char* achievement = "first_game";
inline constexpr const char* achievement_2 = "nibbet_win";
inline constexpr const char* achievement_3 = "monster_win";
inline constexpr const char* achievement_4 = "defeat";
inline constexpr const char* achievement_5 = "shopping";
inline constexpr const char* achievement_6 = "style";
inline constexpr const char* achievement_7 = "monster_king";
inline constexpr const char* achievement_8 = "rich";
inline constexpr const char* achievement_9 = "beginner";
inline constexpr const char* achievement_10 = "professional";
inline constexpr const char* achievement_11 = "legend";
}  // namespace GamesServiceIds
