#pragma once
#include <string>

#include "engine/assets/ObjectTemplate.h"

namespace PrefabManagement {

// One template of the database: the key callers spawn by and the template asset it names.
struct PrefabEntry {
    std::string key;
    engine::TemplateRef prefab;
};

}  // namespace PrefabManagement
