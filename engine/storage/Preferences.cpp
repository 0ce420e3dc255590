/*
 * Finds the current world's store and fills an empty slot with an in-memory one, so that later
 * calls meet the same store and do not warn again.
 */
#include "engine/storage/Preferences.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferencesStore.h"

namespace engine {

PerWorld<std::shared_ptr<PreferencesStore>>& Preferences::Installed() {
    static PerWorld<std::shared_ptr<PreferencesStore>> installed{InheritFromCreator{}};
    return installed;
}

PreferencesStore& Preferences::Store() {
    // Bound by reference, because the assignment below must land in the slot itself.
    auto& installed = *Installed();
    if (!installed) {
        Log::Warning("no preferences store installed; using one in memory (nothing is written to disk)");
        installed = std::make_shared<MemoryPreferencesStore>();
    }
    return *installed;
}

ScopedPreferences::ScopedPreferences(std::shared_ptr<PreferencesStore> store)
    : installed_(Preferences::Installed(), std::move(store)) {}
ScopedPreferences::~ScopedPreferences() = default;

}  // namespace engine
