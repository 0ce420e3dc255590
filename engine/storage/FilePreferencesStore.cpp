#include "engine/storage/FilePreferencesStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// 0 when the whole file was read; otherwise the errno of what failed.
int ReadAll(const std::filesystem::path& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int failure = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failure = errno;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return failure;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder (EINVAL); the renamed file itself is already synced.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// Writes <target>.tmp, syncs it and renames it over target. Empty on success, else what failed; the
// target is then untouched and the temporary file removed.
std::string ReplaceFile(const std::filesystem::path& target, std::string_view text) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Str("cannot create ", temp, ": ", ErrnoText());
    std::string failure;
    if (!WriteAll(fd, text)) {
        failure = Str("cannot write ", temp, ": ", ErrnoText());
    } else if (::fsync(fd) != 0) {
        failure = Str("cannot sync ", temp, ": ", ErrnoText());
    }
    if (::close(fd) != 0 && failure.empty()) failure = Str("cannot close ", temp, ": ", ErrnoText());
    if (failure.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
        failure = Str("cannot rename ", temp, " to ", target, ": ", ErrnoText());
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    if (!SyncFolder(target.parent_path()))
        return Str("cannot sync the folder of ", target, ": ", ErrnoText());
    return {};
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

FilePreferencesStore::FilePreferencesStore(const std::filesystem::path& folder) : path_(folder / kFileName) {
    Load();
}

void FilePreferencesStore::Load() {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error)
        Log::Error(Str("cannot create the preferences folder ", path_.parent_path(), ": ", error.message()));

    std::string text;
    const int readFailure = ReadAll(path_, text);
    if (readFailure != 0) {
        // A missing file is the first run; any other failure keeps the file out of harm's way.
        if (readFailure == ENOENT) return;
        keepFileReason_ = Str("could not be read (", std::strerror(readFailure), ")");
        Log::Error(
            Str("preferences file ", path_, " ", keepFileReason_, "; starting with empty preferences"));
        return;
    }

    std::string reason;
    const std::optional<Json> json = ParseJson(text, &reason);
    if (json && !json->is_object()) reason = Str("expected an object, found ", json->type_name());
    if (!json || !json->is_object()) return MoveAside(reason);

    Entries entries;
    for (auto member = json->begin(); member != json->end(); ++member) {
        const Json& value = member.value();
        std::optional<int> integer = value.is_number_integer() ? JsonInt(value) : std::nullopt;
        std::optional<float> floating = value.is_number_float() ? JsonFloat(value) : std::nullopt;
        if (value.is_string()) {
            entries.emplace(member.key(), value.get<std::string>());
        } else if (integer) {
            entries.emplace(member.key(), *integer);
        } else if (floating) {
            entries.emplace(member.key(), *floating);
        } else {
            return MoveAside(
                Str("the value of '", member.key(), "' is not a string, a 32-bit int or a float"));
        }
    }
    SetEntries(std::move(entries));
}

void FilePreferencesStore::MoveAside(const std::string& reason) {
    const std::string stamp = UtcStamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path aside = path_;
        aside += Str(".damaged-", stamp, attempt > 1 ? Str('-', attempt) : std::string());
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            Log::Warning(Str("preferences file ", path_, " is damaged (", reason, "); moved aside to ", aside,
                             "; starting with empty preferences"));
            return;
        }
        if (errno != EEXIST) break;
    }
    keepFileReason_ = Str("is damaged (", reason, ") and could not be moved aside (", ErrnoText(), ")");
    Log::Error(Str("preferences file ", path_, " ", keepFileReason_, "; starting with empty preferences"));
}

bool FilePreferencesStore::Save() {
    if (!keepFileReason_.empty()) {
        Log::Error(Str("preferences not saved: ", path_, " ", keepFileReason_, " and is left as it is"));
        return false;
    }
    Json object = Json::object();
    for (const auto& [key, value] : GetEntries()) {
        object[key] = std::visit([](const auto& v) { return Json(v); }, value);
    }
    const std::string failure = ReplaceFile(path_, DumpJson(object));
    if (failure.empty()) return true;
    Log::Error(Str("preferences not saved: ", failure));
    return false;
}

}  // namespace engine
