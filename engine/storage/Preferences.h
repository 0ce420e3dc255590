#pragma once
// The preferences store the running game uses, in the platform's static spelling: the launcher
// installs the file store, tests install a memory store. One per world (PerWorld.h): a store
// installed before a world is made is that world's too.
#include <memory>

#include "engine/core/PerWorld.h"
#include "engine/storage/PreferencesStore.h"

namespace engine {

class Preferences {
public:
    // The installed store. With none installed, an in-memory store (nothing reaches disk) and one
    // warning in the log.
    static PreferencesStore& Store();

private:
    friend class ScopedPreferences;
    static PerWorld<std::shared_ptr<PreferencesStore>>& Installed();
};

// Installs a store in the current world (or, with none, for worlds made later) for its lifetime
// and restores the previous one.
class ScopedPreferences {
public:
    explicit ScopedPreferences(std::shared_ptr<PreferencesStore> store);
    ~ScopedPreferences();
    ScopedPreferences(const ScopedPreferences&) = delete;
    ScopedPreferences& operator=(const ScopedPreferences&) = delete;

private:
    ScopedWorldValue<std::shared_ptr<PreferencesStore>> installed_;
};

}  // namespace engine
