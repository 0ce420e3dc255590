/*
 * Moves the progress record between memory and the preferences store as JSON text under one key.
 * Construction loads it, and both save methods write the text first and flush the store
 * afterwards.
 */
#include "game/persistence/SaveLoad.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/ProgressJson.h"

SaveLoad::SaveLoad() : progress_(std::make_shared<::Progress>(LoadProgress())) {}

::Progress SaveLoad::LoadProgress() {
    auto& store = engine::Preferences::Store();
    const std::string text = store.GetString(Key);
    if (text.empty()) return ::Progress();
    std::shared_ptr<::Progress> loaded = DataExtentions::ToDeserialized<::Progress>(text);
    if (!loaded) {
        // Keep the unreadable text where nothing overwrites it; an earlier one stays too.
        std::string side = DamagedKey;
        // Tries "Progress.damaged", then "Progress.damaged.2", ".3" and so on, until a key is free
        // or already holds this same text, so loading the same damaged text again adds no further
        // copy.
        for (int n = 2; store.HasKey(side) && store.GetString(side) != text; ++n)
            side = engine::Str(DamagedKey, '.', n);
        store.SetString(side, text);
        engine::Log::Warning(
            engine::Str("the saved progress could not be read; starting afresh (the old text is kept under '",
                        side, "')"));
        return ::Progress();
    }
    return *loaded;
}

std::string SaveLoad::ToJson() const { return DataExtentions::ToJson(*progress_); }

void SaveLoad::SaveProgress() {
    auto& store = engine::Preferences::Store();
    store.SetString(Key, ToJson());
    // Raised before the flush, so values that handlers put in the store are flushed too. Changes
    // they make to the record miss the text already written.
    OnGameSaved.Raise();
    store.Save();
    engine::Log::Info(ToJson());
}

void SaveLoad::Save() {
    auto& store = engine::Preferences::Store();
    store.SetString(Key, ToJson());
    store.Save();
}

void SaveLoad::ResetAllProgress() {
    *progress_ = ::Progress();
    Save();
}
