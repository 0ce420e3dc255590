#pragma once
// Owns the run's one Progress record: reads it from the preferences store when constructed and
// writes it back whenever a caller asks. There is no other way into storage.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/persistence/Progress.h"

class SaveLoad {
public:
    // Reads the record at once from the installed preferences store.
    SaveLoad();

    // The record. It stays the same object for the whole run (a reset refills it in place), so
    // every holder of it sees the same values.
    ::Progress& Progress() { return *progress_; }
    const ::Progress& Progress() const { return *progress_; }
    std::shared_ptr<::Progress> ProgressPtr() const { return progress_; }
    // Replaces the record's contents with those of `progress`.
    void SetProgress(const ::Progress& progress) { *progress_ = progress; }

    engine::Event<> OnGameSaved;

    // The stored record, or a fresh one when there is none or it cannot be read (the unreadable
    // text is moved under a side key of the store, so the next save does not destroy it).
    ::Progress LoadProgress();
    // Writes the record, raises OnGameSaved, flushes the store and logs the record.
    void SaveProgress();
    // Writes and flushes; no event, no log.
    void Save();
    void ResetAllProgress();

    std::string ToJson() const;

    static constexpr const char* Key = "Progress";
    static constexpr const char* DamagedKey = "Progress.damaged";

private:
    std::shared_ptr<::Progress> progress_;
};
