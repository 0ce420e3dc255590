#pragma once
// The keys under which object templates are registered in the template database and spawned.
// Callers also spawn "PathRenderer", "Tutorial" and each MonsterType name, which have no constant.
#include <string>
#include <vector>

struct PrefabKeys {
    static constexpr const char* PrefabDataBaseKey = "PrefabDataBase";

    struct GameplayKeys {
        static constexpr const char* People = "People";
        static constexpr const char* Key = "Key";
        static constexpr const char* Flask = "Flask";
        static constexpr const char* GameplayCanvas = "GameplayCanvas";
        static constexpr const char* Castus = "Cactus";
        static constexpr const char* Booster = "Booster";
        static constexpr const char* OnlinePlayer = "OnlinePlayer";
        static constexpr const char* OnlineKey = "OnlineKey";
        static constexpr const char* OnlineFlask = "OnlineFlask";
        static constexpr const char* OnlineBooster = "OnlineBooster";
        static constexpr const char* WorldUIText = "WorldUIText";
        static constexpr const char* EmotionList = "EmotionList";
        static constexpr const char* OnlineHUD = "OnlineHUD";
        static constexpr const char* OnlineInterfaceManager = "OnlineInterfaceManager";
    };
    struct UIKeys {
        static constexpr const char* GameplayCanvas = "GameplayCanvas";
    };

    // Every constant of GameplayKeys, then of UIKeys, in declaration order ("GameplayCanvas" is
    // there twice); PrefabDataBaseKey is not among them. Keep it in step with the classes above.
    static const std::vector<std::string>& AllKeys();
};
