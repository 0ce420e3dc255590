/*
 * Save writes nothing anywhere: it only counts, and a refused save leaves the count as it was.
 */
#include "engine/storage/MemoryPreferencesStore.h"

#include "engine/core/Log.h"

namespace engine {

bool MemoryPreferencesStore::Save() {
    if (failSaves_) {
        Log::Error("preferences not saved: the memory store was told to fail");
        return false;
    }
    ++saveCount_;
    return true;
}

}  // namespace engine
