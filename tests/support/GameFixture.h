#pragma once
// A headless world with an in-memory preferences store and fake platform services, for tests of
// the game's own parts.
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/storage/MemoryPreferencesStore.h"
#include "engine/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace testing_support {

class GameFixture : public WorldFixture {
protected:
    std::shared_ptr<engine::MemoryPreferencesStore> store =
        std::make_shared<engine::MemoryPreferencesStore>();
    std::shared_ptr<engine::FakeApplicationServices> platform =
        std::make_shared<engine::FakeApplicationServices>();
    engine::ScopedPreferences scopedStore{store};
    engine::ScopedApplicationServices scopedPlatform{platform};
    engine::ScopedAssets scopedAssets;  // each test registers its own assets
};

}  // namespace testing_support
