#pragma once
// The platform services the game's wrappers call: adverts, analytics, the games service and
// notifications. The launcher installs the desktop implementations; tests install fakes.
#include <memory>

#include "engine/core/PerWorld.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/GamesPlatform.h"
#include "engine/services/NotificationService.h"

namespace engine {

struct PlatformServiceSet {
    std::shared_ptr<AdvertService> adverts;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<GamesPlatform> games;
    std::shared_ptr<NotificationService> notifications;
};

class PlatformServices {
public:
    // Each is the installed one, or a recording fake when none is installed (with one warning).
    static AdvertService& Adverts();
    static AnalyticsService& Analytics();
    static GamesPlatform& Games();
    static NotificationService& Notifications();

private:
    friend class ScopedPlatformServices;
    static PerWorld<PlatformServiceSet>& Installed();
};

// Installs a set for its lifetime (members left empty keep the current ones) and restores the
// previous set.
class ScopedPlatformServices {
public:
    explicit ScopedPlatformServices(PlatformServiceSet set);
    ~ScopedPlatformServices();
    ScopedPlatformServices(const ScopedPlatformServices&) = delete;
    ScopedPlatformServices& operator=(const ScopedPlatformServices&) = delete;

private:
    static PlatformServiceSet Merged(PlatformServiceSet set);  // `set` over the current set
    ScopedWorldValue<PlatformServiceSet> installed_;
};

}  // namespace engine
