#pragma once
// The desktop's analytics: each event is one JSON line appended to analytics.jsonl in the data
// folder, while collection is on.
#include <filesystem>

#include "engine/services/AnalyticsService.h"

namespace engine {

class JsonLinesAnalytics final : public AnalyticsService {
public:
    explicit JsonLinesAnalytics(std::filesystem::path folder) : path_(folder / "analytics.jsonl") {}
    Task<DependencyStatus> CheckAndFixDependencies() override;
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters = {}) override;
    const std::filesystem::path& FilePath() const { return path_; }

private:
    std::filesystem::path path_;
    bool collecting_ = false;
};

}  // namespace engine
