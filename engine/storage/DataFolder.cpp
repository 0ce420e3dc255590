/*
 * Picks the per-user base folder from the environment, appends the application's name and makes
 * sure the result exists.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::filesystem::path> DataFolder(std::string_view appName) {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        Log::Error("no data folder: neither XDG_DATA_HOME nor HOME is set");
        return std::nullopt;
    }
    // An absolute appName would replace base here, as path's operator/ does, so pass a relative
    // one.
    std::filesystem::path folder = base / appName;
    std::error_code error;
    // A folder that already exists leaves error clear.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error(Str("cannot create the data folder ", folder, ": ", error.message()));
        return std::nullopt;
    }
    return folder;
}

}  // namespace engine
