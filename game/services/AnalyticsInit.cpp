/*
 * Runs the dependency check as a coroutine and, only when it reports Available, enables
 * collection, logs a login event and marks the component initialized.
 */
#include "game/services/AnalyticsInit.h"

#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"

void AnalyticsInit::OnFirstFrame() {
    starting_ = Start();
    starting_.Forget();
}

engine::Task<void> AnalyticsInit::Start() {
    engine::Ref<AnalyticsInit> self = this;
    auto& analytics = engine::PlatformServices::Analytics();
    const engine::DependencyStatus status = co_await analytics.CheckAndFixDependencies();
    // The component may be destroyed during the wait; its members must not be touched then.
    if (!self) co_return;
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error(engine::Str("Could not resolve all analytics dependencies: ",
                                       engine::DependencyStatusName(status)));
        co_return;
    }
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("login");
    _isInitialized = true;
}
