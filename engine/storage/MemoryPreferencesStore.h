#pragma once
// A preferences store that keeps everything in memory, for tests. It counts successful saves and can be
// told to fail them, so that tests can see what callers do when a save fails.
#include "engine/storage/PreferencesStore.h"

namespace engine {

class MemoryPreferencesStore final : public PreferencesStore {
public:
    // Succeeds and counts, or, while failing is set, logs an error and returns false.
    bool Save() override;

    int SaveCount() const { return saveCount_; }
    void SetFailSaves(bool fail) { failSaves_ = fail; }

private:
    int saveCount_ = 0;
    bool failSaves_ = false;
};

}  // namespace engine
