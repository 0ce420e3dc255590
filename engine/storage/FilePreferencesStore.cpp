#include "engine/storage/FilePreferencesStore.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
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

// A save's temporary file: <target>.tmp-XXXXXX in the target's folder, a name of its own for each
// save, so two games on one folder never write into each other's file.
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::string_view kTempChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTempSuffixLength = 6;
// A temporary file of ours this old was left by a save that was killed; no save takes this long.
constexpr auto kStaleTempAge = std::chrono::minutes(10);

std::string TempSuffix() {
    unsigned char bytes[kTempSuffixLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // No kernel randomness: the clock, the process and a count still make clashes rare, and a
        // clash only costs another try.
        static std::atomic<unsigned> count{0};
        std::mt19937 mix(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (static_cast<unsigned>(::getpid()) << 16) ^ count.fetch_add(1));
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(mix());
    }
    std::string suffix;
    for (const unsigned char b : bytes) suffix += kTempChars[b % kTempChars.size()];
    return suffix;
}

bool IsTempName(std::string_view name, std::string_view target) {
    if (!name.starts_with(target)) return false;
    name.remove_prefix(target.size());
    if (!name.starts_with(kTempMark)) return false;
    name.remove_prefix(kTempMark.size());
    return name.size() == kTempSuffixLength && name.find_first_not_of(kTempChars) == std::string_view::npos;
}

// The file a save replaces: `path` itself, or the file its symbolic link leads to (through a chain of
// links), so that a linked prefs.json stays a link. A missing file is created where it is named.
std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& path, std::string& failure) {
    std::filesystem::path target = path;
    for (int hop = 0; hop < 40; ++hop) {  // the kernel's own limit on a chain of links
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) return target;
            failure = Str("cannot look at ", target, ": ", ErrnoText());
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) return target;
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error) {
            failure = Str("cannot read the link ", target, ": ", error.message());
            return std::nullopt;
        }
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    failure = Str(path, " is a chain of too many symbolic links");
    return std::nullopt;
}

// Writes a new temporary file next to target (created exclusively, never through a link), syncs it
// and renames it over target, then syncs the folder. Empty on success, else what failed; the target
// is then untouched and the temporary file removed.
std::string ReplaceFile(const std::filesystem::path& target, std::string_view text) {
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = target;
        temp += Str(kTempMark, TempSuffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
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

// Removes the temporary files a killed save of target left: only names of our pattern, only plain
// files of this user, only old ones (a younger one may be another game's save in progress).
void RemoveStaleTemps(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const auto before = std::chrono::system_clock::now() - kStaleTempAge;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& temp = it->path();
        if (!IsTempName(temp.filename().string(), name)) continue;
        struct stat info {};
        if (::lstat(temp.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (std::chrono::system_clock::from_time_t(info.st_mtime) >= before) continue;
        if (::unlink(temp.c_str()) == 0)
            Log::Info(Str("removed ", temp, ", left by a save that did not finish"));
    }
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

std::optional<FilePreferencesStore::Entries> FilePreferencesStore::ParseText(std::string_view text,
                                                                             std::string& reason) {
    const std::optional<Json> json = ParseJson(text, &reason);
    if (json && !json->is_object()) reason = Str("expected an object, found ", json->type_name());
    if (!json || !json->is_object()) return std::nullopt;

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
            reason = Str("the value of '", member.key(), "' is not a string, a 32-bit int or a float");
            return std::nullopt;
        }
    }
    return entries;
}

std::string FilePreferencesStore::FormatText(const Entries& entries) {
    Json object = Json::object();
    for (const auto& [key, value] : entries) {
        object[key] = std::visit([](const auto& v) { return Json(v); }, value);
    }
    return DumpJson(object);
}

FilePreferencesStore::FilePreferencesStore(const std::filesystem::path& folder) : path_(folder / kFileName) {
    Load();
}

void FilePreferencesStore::Load() {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error)
        Log::Error(Str("cannot create the preferences folder ", path_.parent_path(), ": ", error.message()));
    std::string unused;  // a file that cannot be reached is reported below, by the read or the save
    if (const std::optional<std::filesystem::path> target = FollowLinks(path_, unused))
        RemoveStaleTemps(*target);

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
    std::optional<Entries> entries = ParseText(text, reason);
    if (!entries) return MoveAside(reason);
    SetEntries(std::move(*entries));
}

void FilePreferencesStore::MoveAside(const std::string& reason) {
    // A linked file is moved aside where it is, and the link kept: the next save goes through it.
    std::string failure;
    const std::optional<std::filesystem::path> target = FollowLinks(path_, failure);
    if (target) {
        const std::string stamp = UtcStamp();
        for (int attempt = 1; attempt <= 1000; ++attempt) {
            std::filesystem::path aside = *target;
            aside += Str(".damaged-", stamp, attempt > 1 ? Str('-', attempt) : std::string());
            if (::renameat2(AT_FDCWD, target->c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
                Log::Warning(Str("preferences file ", path_, " is damaged (", reason, "); moved aside to ",
                                 aside, "; starting with empty preferences"));
                return;
            }
            if (errno != EEXIST) break;
        }
        failure = ErrnoText();
    }
    keepFileReason_ = Str("is damaged (", reason, ") and could not be moved aside (", failure, ")");
    Log::Error(Str("preferences file ", path_, " ", keepFileReason_, "; starting with empty preferences"));
}

bool FilePreferencesStore::Save() {
    if (!keepFileReason_.empty()) {
        Log::Error(Str("preferences not saved: ", path_, " ", keepFileReason_, " and is left as it is"));
        return false;
    }
    std::string failure;
    if (const std::optional<std::filesystem::path> target = FollowLinks(path_, failure))
        failure = ReplaceFile(*target, FormatText(GetEntries()));
    if (failure.empty()) return true;
    Log::Error(Str("preferences not saved: ", failure));
    return false;
}

}  // namespace engine
