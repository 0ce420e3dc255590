#pragma once
// The analytics service: a dependency check, a collection switch and events.
#include <map>
#include <string>

#include "engine/core/Task.h"

namespace engine {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Checks (and where it can, fixes) what the service needs; completes on a later frame.
    virtual Task<DependencyStatus> CheckAndFixDependencies() = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::map<std::string, std::string>& parameters = {}) = 0;
};

}  // namespace engine
