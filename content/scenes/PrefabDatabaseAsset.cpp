/*
 * Lists the templates that can be looked up by key and registers the list as the prefab database
 * asset. Entries collects the keys, drops repeats and pairs each with a reference to its
 * template's asset key.
 */
#include "content/scenes/PrefabDatabaseAsset.h"

#include <algorithm>

#include "content/game/OnlineAvatars.h"
#include "engine/assets/AssetDatabase.h"
#include "game/assets/PrefabDatabase.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/MonsterType.h"

namespace PrefabDatabaseAsset {

// Whoever registers a template must use this same prefix: "Tutorial" is looked up as
// "Templates/Tutorial".
std::string TemplateAssetKey(const std::string& key) { return "Templates/" + key; }

std::vector<PrefabManagement::PrefabEntry> Entries() {
    std::vector<std::string> keys;
    // Keeps the first occurrence of a key and its place, so a key that appears in several sources
    // gives one entry.
    auto add = [&keys](const std::string& key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    };
    for (const std::string& key : PrefabKeys::AllKeys())
        if (key != PrefabKeys::GameplayKeys::EmotionList) add(key);  // a plain asset, loaded by its own key
    add(OnlineAvatars::kMonsterKey);  // the hider avatar's key is a constant of PrefabKeys
    add("PathRenderer");
    add("Tutorial");
    // Relies on the enum values from Shark to Cat being contiguous; a monster placed after Cat is
    // left out until the bound is moved.
    for (int m = static_cast<int>(MonsterType::Shark); m <= static_cast<int>(MonsterType::Cat); ++m)
        add(std::string(MonsterTypeName(static_cast<MonsterType>(m))));

    std::vector<PrefabManagement::PrefabEntry> entries;
    for (const std::string& key : keys) entries.push_back({key, engine::TemplateRef(TemplateAssetKey(key))});
    return entries;
}

void Register(engine::AssetDatabase& assets) {
    assets.Register<PrefabManagement::PrefabDatabase>(PrefabKeys::PrefabDataBaseKey, [] {
        return std::make_shared<PrefabManagement::PrefabDatabase>(
            PrefabManagement::PrefabDatabase{Entries()});
    });
}

}  // namespace PrefabDatabaseAsset
