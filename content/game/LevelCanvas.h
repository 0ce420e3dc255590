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

namespace LevelCanvas {

std::shared_ptr<engine::ObjectTemplate> GameplayCanvasTemplate();
// The caught feed's row.
std::shared_ptr<engine::ObjectTemplate> CatcherRowTemplate();
std::shared_ptr<engine::ObjectTemplate> HudTemplate();

// How long a caught-feed row stays before it removes itself.
inline constexpr float kRowSeconds = 3.0f;

}  // namespace LevelCanvas
