/*
 * Brings up the root a menu test runs in and turns what happens there into values the test can
 * count. BeforeStart fills in the entry point's services and configs, and SetUp subscribes to its
 * saves once the base class has made the root. Tests change the live progress through Saved()
 * before building their panels and read back what was written through Stored(). Achievements come
 * from the fake games service's reports and sounds from `record`; both pile up until a test clears
 * them.
 */
#pragma once
// A running composition root with fake platform services, a constructed advert controller, the
// currency icons and every achievement, and builders for the menu's panels with every widget they
// use. Sounds go to `record` as "sound <name>"; saves are counted.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyConfigs.h"
#include "game/currency/CurrencyCounter.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "game/services/AchivTypes.h"
#include "game/services/AdController.h"
#include "game/services/GamesService.h"
#include "support/FakePlatformServices.h"
#include "support/SoundingRootFixture.h"

namespace menu_test {

// Shared by the configs and the tests, which compare icons by pointer: an equal sprite made
// elsewhere would not match.
inline const std::shared_ptr<const engine::Sprite> kMoney = std::make_shared<engine::Sprite>("Money");
inline const std::shared_ptr<const engine::Sprite> kFlask = std::make_shared<engine::Sprite>("Flask");
inline const std::shared_ptr<const engine::Sprite> kVideo = std::make_shared<engine::Sprite>("Video");
inline constexpr engine::Color32 kSoftColor{250, 200, 0, 255};
inline constexpr engine::Color32 kHardColor{0, 200, 250, 255};
inline constexpr engine::Color32 kVideoColor{250, 0, 120, 255};

class MenuFixture : public testing_support::SoundingRootFixture,
                    protected testing_support::FakePlatformServices {
protected:
    int saves = 0;

    void BeforeStart(EntryPoint& entry) override {
        entry._adController = world->CreateEntity("Ads", &entry.GetEntity())->AddComponent<AdController>();
        entry._gamesService = world->CreateEntity("Games", &entry.GetEntity())->AddComponent<GamesService>();
        auto achievements = std::make_shared<AchivConfigsData>();
        // Walks the enum by number from 0 to Legend, so a value added behind Legend would get no
        // entry.
        for (int a = 0; a <= static_cast<int>(AchivTypes::Legend); ++a)
            achievements->achievements.push_back(
                {static_cast<AchivTypes>(a), "achievement" + std::to_string(a)});
        entry._achivConfigsData = achievements;
        entry._currencyConfigs = std::make_shared<CurrencyConfigs>(
            CurrencyConfigs{kMoney, kFlask, kVideo, kSoftColor, kHardColor, kVideoColor});
    }
    void SetUp() override {
        // Has to come first, since the next line needs the root.
        SoundingRootFixture::SetUp();
        root->SaveLoad().OnGameSaved.Add([this] { ++saves; });
    }
    void TearDown() override {
        // The scale is global: a test that ends with a panel's pause still on would leave the next
        // one standing still.
        engine::Time::SetTimeScale(1.0f);
        // The world belongs to a base class and would outlive this class's members, which the save
        // listener and listeners in tests refer to. Dropping it here ends it while they still
        // exist.
        world.reset();
    }

    // A reference to the live record: what a test writes here is seen by the game without a save.
    Progress& Saved() { return root->Progress(); }
    // The record as the store holds it now.
    Progress Stored() { return root->SaveLoad().LoadProgress(); }

    // "achievementN" of every report, in order.
    std::vector<AchivTypes> Achievements() const {
        std::vector<AchivTypes> out;
        // Undoes the ids built in BeforeStart: "achievement" has 11 letters, so the rest is the
        // number, as 12 in "achievement12".
        for (const auto& [id, percent] : games->reports)
            out.push_back(static_cast<AchivTypes>(std::stoi(id.substr(11))));
        return out;
    }
    int CountOf(AchivTypes type) const {
        int n = 0;
        for (AchivTypes a : Achievements()) n += a == type;
        return n;
    }
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const auto& r : record) n += r == "sound " + name;
        return n;
    }
};

}  // namespace menu_test
