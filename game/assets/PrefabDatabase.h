#pragma once
// The object-template database, a configuration asset loaded by the key "PrefabDataBase".
#include <vector>

#include "game/assets/PrefabEntry.h"

namespace PrefabManagement {

struct PrefabDatabase {
    std::vector<PrefabEntry> entries;
};

}  // namespace PrefabManagement
