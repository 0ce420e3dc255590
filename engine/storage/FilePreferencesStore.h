#pragma once
// Preferences kept in one file, <folder>/prefs.json, holding a JSON object with a member per key in
// byte order of the keys. A string entry is a JSON string, an int entry a JSON integer, a float entry
// a number that always has a '.' or an exponent (its shortest form), so the kind reads back:
//     {"count":3,"record":"{\"a\":[1,2]}","volume":0.4}
// The file is read when the store is constructed and written only by Save(), which writes a
// temporary file of its own, prefs.json.tmp-XXXXXX (created exclusively, never through a link), in
// the same folder, syncs it and renames it over the old file (then syncs the folder): a reader, a
// crash or another game saving into the same folder sees the old text or the new one, never a torn or
// empty one. A prefs.json that is a symbolic link stays one: saves replace the file it leads to, in
// that file's folder, the same way. Constructing a store removes such temporary files that a killed
// save left (ours by name, plain files of this user, older than ten minutes).
// A damaged file (not JSON, not UTF-8, not an object, or a value that is not a string, a 32-bit int
// or a float) is renamed to prefs.json.damaged-<UTC time>[-n], never over an earlier one, with a
// warning, and the store starts empty. A file that can neither be read nor moved aside is never
// overwritten: every Save() then fails and says why. Keys and values are meant to be UTF-8; invalid
// bytes are saved as U+FFFD, with a warning.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/PreferencesStore.h"

namespace engine {

class FilePreferencesStore final : public PreferencesStore {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    // `folder` is created when missing (see DataFolder for the usual one).
    explicit FilePreferencesStore(const std::filesystem::path& folder);

    bool Save() override;

    const std::filesystem::path& FilePath() const { return path_; }

    // The file's text and back: nullopt with the reason for a damaged text.
    using Entries = PreferencesStore::Entries;
    static std::optional<Entries> ParseText(std::string_view text, std::string& reason);
    static std::string FormatText(const Entries& entries);

private:
    void Load();
    void MoveAside(const std::string& reason);

    std::filesystem::path path_;
    std::string keepFileReason_;  // set when the file on disk must not be replaced
};

}  // namespace engine
