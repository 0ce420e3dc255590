// The interstitial that the menu's play panel asks for, with the desktop's advert panels, headless
// from the menu: it stays up over the level that loads beneath it, and the player can close it there
// with the mouse, Enter, the gamepad or Escape. Under it the game stands still and the cursor is
// free; closing it gives the level its running time and its cursor lock back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputDevices.h"
#include "engine/services/OverlayAdvertService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/HUD.h"
#include "game/level/Map.h"
#include "game/menu/Menu.h"
#include "game/menu/PlayView.h"
#include "support/OfflineGame.h"

using testing_support::OfflineGame;

namespace {

struct CloseWay {
    std::string name;
    std::function<void(OfflineGame&, engine::Button& close)> close;
};

void Hold(OfflineGame& game, const std::function<void(bool)>& set) {
    set(true);
    game.Step();
    game.Step();
    set(false);
    game.Step();
}
void Key(OfflineGame& game, engine::Key key) {
    Hold(game, [&](bool down) { engine::InputDevices::Of(*game.world).GetKeyboard().SetKey(key, down); });
}
void PadButton(OfflineGame& game, engine::GamepadButton button) {
    engine::Gamepad& pad = engine::InputDevices::Of(*game.world).GetGamepad();
    pad.SetConnected(true);
    Hold(game, [&](bool down) { pad.SetButton(button, down); });
}

void PrintTo(const CloseWay& way, std::ostream* os) { *os << way.name; }

class AdvertOverLevel : public ::testing::TestWithParam<CloseWay> {};

TEST_P(AdvertOverLevel, StaysOverTheLoadedLevelWithTimeStillAndTheCursorFreeAndClosesAsThePlayerChooses) {
    auto adverts = std::make_shared<engine::OverlayAdvertService>();
    OfflineGame game(
        OfflineGame::kDefaultProgress, 7, [&](engine::World& w) { adverts->Attach(w); }, adverts);
    ASSERT_EQ(game.world->ActiveSceneName(), "Menu");
    Menu* menu = game.world->FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(game.world->TimeScale(), 1.0f);

    std::vector<float> scales;  // every time-scale request from here on
    auto record = game.world->OnTimeScaleSet().Subscribe([&](float s) { scales.push_back(s); });

    // Hide, then Play: the curtain closes and the interstitial opens over the menu.
    menu->_playHideButton->onClick.Invoke();
    menu->_playView->_playButton->onClick.Invoke();
    ASSERT_TRUE(adverts->IsShowingAdvert());
    EXPECT_EQ(game.world->TimeScale(), 0.0f);
    const double gameTime = game.world->GetTime().time;

    // The level loads and builds beneath it and asks for its cursor lock; the advert keeps both
    // the time and the cursor.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            Map* map = Map::Instance();
            return game.world->ActiveSceneName() == "House" && map && map->PeopleCounter() &&
                   game.PlayerCharacter() && game.platform->cursorLocked;
        },
        30));
    game.RunUntil([] { return false; }, 1.0);
    ASSERT_TRUE(adverts->IsShowingAdvert());
    EXPECT_EQ(game.world->TimeScale(), 0.0f);
    EXPECT_EQ(game.world->GetTime().time, gameTime) << "game time passed under the advert";
    // The finished load asked for 1; the pause took it back before any game time passed.
    EXPECT_NE(std::find(scales.begin(), scales.end(), 1.0f), scales.end());
    EXPECT_FALSE(game.platform->IsCursorLocked());

    // The stick walks nothing and Escape pauses nothing while the advert has the input.
    HUD* hud = game.world->FindObjectOfType<HUD>();
    ASSERT_NE(hud, nullptr);
    const glm::vec3 before = game.PlayerPosition();
    game.Steer({0, 0, 1});
    game.RunUntil([] { return false; }, 0.5);
    game.Steer({0, 0, 0});
    EXPECT_EQ(game.PlayerPosition(), before);

    // Close it the chosen way.
    engine::Entity* panel = game.world->FindEntity("Advert");
    ASSERT_NE(panel, nullptr);
    engine::Button* close = nullptr;
    for (engine::Button* b : game.world->FindObjectsOfType<engine::Button>())
        if (&b->GetEntity().Transform().Root() == &panel->Transform()) close = b;
    ASSERT_NE(close, nullptr);
    GetParam().close(game, *close);
    EXPECT_FALSE(adverts->IsShowingAdvert());

    // The level runs again with its own lock, and the key that closed the advert did not reach it.
    game.Step();
    EXPECT_EQ(game.world->TimeScale(), 1.0f);
    EXPECT_TRUE(game.platform->IsCursorLocked());
    EXPECT_FALSE(hud->_pausePanel->ActiveSelf());
    game.RunUntil([] { return false; }, 0.5);
    EXPECT_GT(game.world->GetTime().time, gameTime);
    const glm::vec3 start = game.PlayerPosition();
    game.Steer({0, 0, 1});
    game.RunUntil([] { return false; }, 1.0);
    game.Steer({0, 0, 0});
    EXPECT_GT(OfflineGame::Flat(game.PlayerPosition() - start), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, AdvertOverLevel,
    ::testing::Values(
        CloseWay{"Mouse",
                 [](OfflineGame& game, engine::Button& close) {
                     const glm::vec2 at =
                         close.GetEntity().GetComponent<engine::RectTransform>()->ScreenRect()->Center();
                     engine::EventSystem* events = engine::EventSystem::Current();
                     events->PointerDown(engine::PointerEventData::kMousePointerId, at);
                     game.Step();
                     events->PointerUp(engine::PointerEventData::kMousePointerId, at);
                 }},
        // The first press selects Close, the second presses it.
        CloseWay{"Enter",
                 [](OfflineGame& game, engine::Button&) {
                     Key(game, engine::Key::Enter);
                     Key(game, engine::Key::Enter);
                 }},
        CloseWay{"GamepadA",
                 [](OfflineGame& game, engine::Button&) {
                     PadButton(game, engine::GamepadButton::South);
                     PadButton(game, engine::GamepadButton::South);
                 }},
        CloseWay{"Escape", [](OfflineGame& game, engine::Button&) { Key(game, engine::Key::Escape); }},
        CloseWay{"GamepadB",
                 [](OfflineGame& game, engine::Button&) { PadButton(game, engine::GamepadButton::East); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
