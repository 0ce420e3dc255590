#pragma once
// A recording fake of every platform service (adverts, analytics, the games service,
// notifications), installed for the helper's lifetime. Fixtures derive from it (or hold one) to
// read what the game asked of the platform and to script the adverts' outcomes.
#include <memory>

#include "engine/services/Fakes.h"
#include "engine/services/PlatformServices.h"

namespace testing_support {

struct FakePlatformServices {
    std::shared_ptr<engine::FakeAdvertService> ads = std::make_shared<engine::FakeAdvertService>();
    std::shared_ptr<engine::FakeAnalytics> analytics = std::make_shared<engine::FakeAnalytics>();
    std::shared_ptr<engine::FakeGamesPlatform> games = std::make_shared<engine::FakeGamesPlatform>();
    std::shared_ptr<engine::FakeNotifications> notifications = std::make_shared<engine::FakeNotifications>();
    engine::ScopedPlatformServices scopedServices;

    // `advertService` replaces the scripted advert fake in the installed set (for tests of the
    // desktop's own advert panels); `ads` then goes unused.
    explicit FakePlatformServices(std::shared_ptr<engine::AdvertService> advertService = {})
        : scopedServices({advertService ? std::move(advertService) : ads, analytics, games, notifications}) {}
};

}  // namespace testing_support
