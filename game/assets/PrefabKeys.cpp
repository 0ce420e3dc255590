/*
 * Gathers the key constants into one vector, built on the first call and handed out by reference
 * for the rest of the run.
 */
#include "game/assets/PrefabKeys.h"

const std::vector<std::string>& PrefabKeys::AllKeys() {
    using G = GameplayKeys;
    static const std::vector<std::string> keys = {
        G::People,
        G::Key,
        G::Flask,
        G::GameplayCanvas,
        G::Castus,
        G::Booster,
        G::OnlinePlayer,
        G::OnlineKey,
        G::OnlineFlask,
        G::OnlineBooster,
        G::WorldUIText,
        G::EmotionList,
        G::OnlineHUD,
        G::OnlineInterfaceManager,
        UIKeys::GameplayCanvas,
    };
    return keys;
}
