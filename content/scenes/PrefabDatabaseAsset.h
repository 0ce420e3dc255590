#pragma once
// The object-template database asset ("PrefabDataBase"): one entry per template key the game
// spawns or names, each referring to the template asset "Templates/<key>". The templates themselves
// are registered by the content that builds them; until then a spawn of their key logs that the
// template failed to load.
#include <string>
#include <vector>

#include "game/assets/PrefabEntry.h"

namespace engine {
class AssetDatabase;
}

namespace PrefabDatabaseAsset {
// The asset key under which the template of a database key is registered.
std::string TemplateAssetKey(const std::string& key);
std::vector<PrefabManagement::PrefabEntry> Entries();
void Register(engine::AssetDatabase& assets);
}  // namespace PrefabDatabaseAsset
