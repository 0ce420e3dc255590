#pragma once
// The Menu scene: the main panel with the currency counters, the map selector, the two play
// buttons and the other games; the play panel, the hider's outfit shop with its preview, the
// monster shop with its previews, the exchange terminal, the daily reward, the rate panel and the
// settings.
#include <string_view>
#include <vector>

#include "game/menu/MapData.h"
#include "game/menu/RewardData.h"
#include "game/shop/SkinData.h"
#include "game/shop/TerminalData.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace MenuScene {

// Designer data of the menu.
std::vector<MapData> Maps();
std::vector<SkinData> MonsterOffers();
std::vector<ChangeTerminalData> Exchanges();
std::vector<RewardedTerminalData> RewardedGrants();
std::vector<RewardData> DailySteps();
inline constexpr float kDailyRewardSeconds = 24.0f * 60.0f * 60.0f;
inline constexpr int kRateMoney = 500;
inline constexpr int kRateFlasks = 5;
inline constexpr std::string_view kStoreUrl =
    "https://play.google.com/store/apps/details?id=com.nibbet.hideandseek";

void Build(engine::Scene& scene);
// Registers the Menu scene under its name.
void Register(engine::World& world);

}  // namespace MenuScene
