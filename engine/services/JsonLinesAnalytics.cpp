/*
 * Appends events to the log, opening and closing the file within each LogEvent, so no handle is
 * held between events. CheckAndFixDependencies should finish first, because it makes the folder,
 * and fopen creates a missing file but not a missing folder.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/storage/Json.h"

namespace engine {
namespace {
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}
}  // namespace

Task<DependencyStatus> JsonLinesAnalytics::CheckAndFixDependencies() {
    co_await NextFrame{};
    std::error_code ec;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(path_.parent_path(), ec);
    co_return ec ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
}

void JsonLinesAnalytics::LogEvent(const std::string& name,
                                  const std::map<std::string, std::string>& parameters) {
    if (!collecting_) return;
    Json line = Json::object();
    line["time"] = UtcNow();
    line["event"] = name;
    Json params = Json::object();
    for (const auto& [k, v] : parameters) params[k] = v;
    line["parameters"] = std::move(params);
    const std::string text = DumpJson(line) + "\n";
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    // A null f skips fwrite, and a short write still reaches the close below.
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        Log::Error(Str("analytics: could not append to ", path_.string()));
    }
    if (f) std::fclose(f);
}

}  // namespace engine
