/*
 * Builds a map from key to template out of the database's entries and answers lookups from it. The
 * constructor fills the map and a matching key list, then compares them with the constants in both
 * directions.
 */
#include "game/assets/PrefabDatabaseService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/assets/PrefabKeys.h"

using engine::Log;
using engine::Str;

namespace PrefabManagement {

PrefabDatabaseService::PrefabDatabaseService(const PrefabDatabase& database) {
    for (const PrefabEntry& entry : database.entries) {
        if (_prefabDict.count(entry.key)) {
            Log::Warning(Str("Duplicate key found: ", entry.key, ". Skipping this entry."));
            continue;
        }
        _prefabDict.emplace(entry.key, entry.prefab);
        // Reached only for a newly added key, so the list has no duplicates; the map is unordered,
        // and this list keeps the warnings in database order.
        order_.push_back(entry.key);
    }
    ValidateKeys();
}

void PrefabDatabaseService::ValidateKeys() const {
    const std::vector<std::string>& defined = PrefabKeys::AllKeys();
    for (const std::string& key : order_)
        if (std::find(defined.begin(), defined.end(), key) == defined.end())
            Log::Warning(Str("Key '", key, "' from _prefabDict is not defined in PrefabKeys constants."));
    // The constants hold "GameplayCanvas" twice, so its absence is reported twice.
    for (const std::string& key : defined)
        if (!_prefabDict.count(key))
            Log::Warning(Str("Key '", key, "' from PrefabKeys is missing in _prefabDict."));
}

std::optional<engine::TemplateRef> PrefabDatabaseService::GetPrefab(const std::string& key) const {
    auto it = _prefabDict.find(key);
    if (it == _prefabDict.end()) {
        Log::Error(Str("Prefab with key '", key, "' not found."));
        return std::nullopt;
    }
    return it->second;
}

}  // namespace PrefabManagement
