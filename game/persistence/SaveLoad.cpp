#include "game/persistence/SaveLoad.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Preferences.h"
#include "game/persistence/ProgressJson.h"

SaveLoad::SaveLoad() : progress_(std::make_shared<::Progress>(LoadProgress())) {}

::Progress SaveLoad::LoadProgress() {
    auto& store = engine::Preferences::Store();
    const std::string text = store.GetString(Key);
    ::Progress loaded;
    if (text.empty()) return loaded;
    if (!engine::FromJsonText(text, loaded)) {
        // Keep the unreadable text where nothing overwrites it; an earlier one stays too.
        std::string side = DamagedKey;
        for (int n = 2; store.HasKey(side) && store.GetString(side) != text; ++n) side = engine::Str(DamagedKey, '.', n);
        store.SetString(side, text);
        engine::Log::Warning(engine::Str("the saved progress could not be read; starting afresh (the old text is kept under '",
                                         side, "')"));
        return ::Progress();
    }
    return loaded;
}

std::string SaveLoad::ToJson() const { return engine::ToJsonText(*progress_); }

void SaveLoad::SaveProgress() {
    auto& store = engine::Preferences::Store();
    store.SetString(Key, ToJson());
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
