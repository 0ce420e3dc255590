/*
 * Gives each caller the service held in the installed set, and fills an empty slot with a
 * recording fake on first use. The accessors share one store, reached through Installed(), and
 * ScopedPlatformServices puts a merged set into that same store for its lifetime.
 */
#include "engine/services/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/services/Fakes.h"

namespace engine {

PerWorld<PlatformServiceSet>& PlatformServices::Installed() {
    static PerWorld<PlatformServiceSet> set{InheritFromCreator{}};
    return set;
}

namespace {
template <class Fake, class T>
T& OrFallback(std::shared_ptr<T>& slot, const char* what) {
    // The slot is taken by reference, so the fake stays in the set: a second call finds it there
    // and does not warn again.
    if (!slot) {
        Log::Warning(Str("no ", what, " service installed; using a stand-in that only records"));
        slot = std::make_shared<Fake>();
    }
    return *slot;
}
}  // namespace

AdvertService& PlatformServices::Adverts() {
    return OrFallback<FakeAdvertService>(Installed()->adverts, "advert");
}
AnalyticsService& PlatformServices::Analytics() {
    return OrFallback<FakeAnalytics>(Installed()->analytics, "analytics");
}
GamesPlatform& PlatformServices::Games() {
    return OrFallback<FakeGamesPlatform>(Installed()->games, "games");
}
NotificationService& PlatformServices::Notifications() {
    return OrFallback<FakeNotifications>(Installed()->notifications, "notification");
}

PlatformServiceSet ScopedPlatformServices::Merged(PlatformServiceSet set) {
    // Starts from a copy whose pointers share the current services, so a set holding only games
    // leaves the other three as they are. This runs before installed_ is constructed, while the
    // outer set is still current.
    PlatformServiceSet merged = *PlatformServices::Installed();
    if (set.adverts) merged.adverts = std::move(set.adverts);
    if (set.analytics) merged.analytics = std::move(set.analytics);
    if (set.games) merged.games = std::move(set.games);
    if (set.notifications) merged.notifications = std::move(set.notifications);
    return merged;
}

ScopedPlatformServices::ScopedPlatformServices(PlatformServiceSet set)
    : installed_(PlatformServices::Installed(), Merged(std::move(set))) {}
ScopedPlatformServices::~ScopedPlatformServices() = default;

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "?";
}

}  // namespace engine
