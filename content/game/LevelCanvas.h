#pragma once
// The two interface templates of an offline level, laid out on a 1920 x 1080 reference screen:
//
//   "GameplayCanvas"  root: Canvas, GameplayHUD
//     Keys, People    counter views ("0/6") in the top left, each beside its icon
//     Flasks          the flask total (CurrencyCounterView) in the top right
//     Caught          the caught feed (CatcherView) down the right side; its rows (CatcherRow)
//                     remove themselves after a few seconds
//     GameOver        the result screen (GameOver), its panel hidden: victory and defeat labels,
//                     the icon and count, key profit, reward, victory bonus row, the swinging
//                     multiplier, the claim button with the multiplied reward, and the delayed
//                     decline button that leaves for the menu
//
//   the HUD           root: Canvas (drawn above the level canvas), HUD
//     Controls        on-screen joystick, look zone, jump and pause buttons (hidden: the HUD
//                     shows them on phones)
//     Boosters        the booster panel (BoosterManager) with one icon per kind, hidden until one runs
//     PausePanel      hidden: title, continue button, menu button (hidden until the HUD shows it),
//                     settings panel
#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "engine/ui/Sprite.h"

namespace engine {
class World;
class Entity;
class Button;
class Image;
class Label;
}  // namespace engine
class MultyplySlider;
class VirtualButtonsContainer;

namespace LevelCanvas {

std::shared_ptr<engine::ObjectTemplate> GameplayCanvasTemplate();
// The caught feed's row.
std::shared_ptr<engine::ObjectTemplate> CatcherRowTemplate();
std::shared_ptr<engine::ObjectTemplate> HudTemplate();

// The panel of on-screen controls (joystick, look zone, jump and pause buttons), shown: its owner
// decides when it shows. The offline HUD and the online match's controls share it.
VirtualButtonsContainer& BuildControlsPanel(engine::World& world, engine::Entity* parent);

// The result panel's widgets, hidden; the offline and the online result screens share them.
struct ResultWidgets {
    engine::Entity* panel = nullptr;
    engine::Entity* victoryLabel = nullptr;
    engine::Entity* defeatLabel = nullptr;
    engine::Entity* victoryProfitLayout = nullptr;
    engine::Button* menu = nullptr;
    engine::Button* claim = nullptr;
    engine::Image* icon = nullptr;
    std::shared_ptr<const engine::Sprite> hotDogSprite, peopleSprite;
    engine::Label* keyCounterText = nullptr;
    engine::Label* keyProfitText = nullptr;
    engine::Label* victoryProfitText = nullptr;
    engine::Label* rewardText = nullptr;
    engine::Label* claimRewardText = nullptr;
    MultyplySlider* multyplySlider = nullptr;
};
ResultWidgets BuildResultPanel(engine::World& world, engine::Entity* parent);

// Hands the widgets to a result screen's fields (both screens spell them alike).
template <class Result>
void AssignResult(Result& r, const ResultWidgets& w) {
    r._gameOverPanel = w.panel;
    r._victoryLabel = w.victoryLabel;
    r._defeatLabel = w.defeatLabel;
    r._victoryProfitLayout = w.victoryProfitLayout;
    r._menu = w.menu;
    r._claim = w.claim;
    r._icon = w.icon;
    r._hotDogSprite = w.hotDogSprite;
    r._peopleSprite = w.peopleSprite;
    r._keyCounterText = w.keyCounterText;
    r._keyProfitText = w.keyProfitText;
    r._victoryProfitText = w.victoryProfitText;
    r._rewardText = w.rewardText;
    r._claimRewardText = w.claimRewardText;
    r._multyplySlider = w.multyplySlider;
}

// How long a caught-feed row stays before it removes itself.
inline constexpr float kRowSeconds = 3.0f;

}  // namespace LevelCanvas
