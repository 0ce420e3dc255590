#pragma once
// Resolves template keys to template references. Built from the database: entries are taken in list
// order and the first entry of a key wins (a duplicate is skipped with a warning); the keys are then
// checked against PrefabKeys, with warnings only.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "game/assets/PrefabDatabase.h"

namespace PrefabManagement {

class PrefabDatabaseService {
public:
    explicit PrefabDatabaseService(const PrefabDatabase& database);

    // The key's template reference; nothing, after logging "Prefab with key '...' not found.", for an
    // unknown key.
    std::optional<engine::TemplateRef> GetPrefab(const std::string& key) const;
    // Whether the database has an entry for the key; logs nothing.
    bool HasPrefab(const std::string& key) const { return _prefabDict.count(key) != 0; }

private:
    void ValidateKeys() const;

    std::unordered_map<std::string, engine::TemplateRef> _prefabDict;
    std::vector<std::string> order_;  // the dictionary's keys in the order they were added
};

}  // namespace PrefabManagement
