#include "engine/storage/Preferences.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferencesStore.h"

namespace engine {

std::shared_ptr<PreferencesStore>& Preferences::Installed() {
    static std::shared_ptr<PreferencesStore> installed;
    return installed;
}

PreferencesStore& Preferences::Store() {
    auto& installed = Installed();
    if (!installed) {
        Log::Warning("no preferences store installed; using one in memory (nothing is written to disk)");
        installed = std::make_shared<MemoryPreferencesStore>();
    }
    return *installed;
}

ScopedPreferences::ScopedPreferences(std::shared_ptr<PreferencesStore> store)
    : previous_(std::exchange(Preferences::Installed(), std::move(store))) {}
ScopedPreferences::~ScopedPreferences() { Preferences::Installed() = std::move(previous_); }

}  // namespace engine
