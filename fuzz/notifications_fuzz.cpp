// Feeds the desktop notifications' file (notifications/prefs.json in the data folder, on a file
// system in memory) and reads the pending notifications from it. With the first byte even the rest
// is the whole file; odd, it is the text of the "scheduled" entry, so the list itself is reached.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/LocalNotifications.h"
#include "engine/storage/FilePreferencesStore.h"

namespace {
// A folder of this run's own, gone when the run ends.
struct Folder {
    std::filesystem::path path =
        std::filesystem::path(std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") /
        ("notifications-fuzz-" + std::to_string(getpid()));
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    static const Folder run;
    const std::filesystem::path& folder = run.path;
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text(rest);
    if (data[0] & 1) {
        engine::FilePreferencesStore::Entries entries;
        entries.emplace("scheduled", std::string(rest));
        text = engine::FilePreferencesStore::FormatText(entries);
    }
    std::filesystem::remove_all(folder / "notifications");
    std::filesystem::create_directories(folder / "notifications");
    std::ofstream(folder / "notifications" / "prefs.json", std::ios::binary) << text;

    engine::LocalNotifications notifications(folder);
    for (const auto& n : notifications.Pending()) (void)n;
    return 0;
}
