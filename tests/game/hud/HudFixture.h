/*
 * Starts the composition root on fake platform services and builds the HUD and the result screen
 * on request. BeforeStart attaches the advert controller, the games service and the achievement
 * ids to the entry point; tests then change the saved progress through Saved() and call NewHud and
 * NewGameOver, which return components wired to new entities. Those entities belong to the world,
 * so the returned pointers end with it.
 */
#pragma once
// A running composition root with fake platform services and a constructed advert controller, and
// builders for the level's HUD and result screen with every label, button and panel they use.
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounter.h"
#include "game/hud/GameOver.h"
#include "game/hud/HUD.h"
#include "game/persistence/Progress.h"
#include "game/rules/Counter.h"
#include "game/services/AchivTypes.h"
#include "game/services/AdController.h"
#include "game/services/GamesService.h"
#include "game/widgets/MultyplySlider.h"
#include "support/FakePlatformServices.h"
#include "support/SoundingRootFixture.h"

namespace hud_test {

class HudFixture : public testing_support::SoundingRootFixture,
                   protected testing_support::FakePlatformServices {
protected:
    std::shared_ptr<AchivConfigsData> achievements =
        std::make_shared<AchivConfigsData>(AchivConfigsData{{{AchivTypes::Beginner, "beginner"},
                                                             {AchivTypes::Professional, "professional"},
                                                             {AchivTypes::Legend, "legend"}}});

    void BeforeStart(EntryPoint& entry) override {
        entry._adController = world->CreateEntity("Ads", &entry.GetEntity())->AddComponent<AdController>();
        entry._gamesService = world->CreateEntity("Games", &entry.GetEntity())->AddComponent<GamesService>();
        entry._achivConfigsData = achievements;
    }
    // Base classes are destroyed in reverse order, so the fake services would go before the world
    // held by the first base. Dropping the world here ends its components while the fakes and the
    // achievement table still exist.
    void TearDown() override { world.reset(); }

    // Goes through the current root at each call; a reference kept while a test replaces its world
    // would dangle.
    GlobalProgress& Saved() { return root->Progress().globalProgress; }

    HUD* NewHud() {
        engine::Entity* e = UiEntity("HUD", nullptr);
        auto* hud = e->AddComponent<HUD>();
        hud->_pausePanel = UiEntity("PausePanel", e);
        hud->_pausePanel->SetActive(false);
        hud->_pauseMenuButton = NewButton("PauseMenu", hud->_pausePanel.Get());
        hud->_virtualButtons = UiEntity("Controls", e)->AddComponent<VirtualButtonsContainer>();
        return hud;
    }

    // The result screen of a canvas, every field set, its panel hidden.
    GameOver* NewGameOver() {
        engine::Entity* canvas = UiEntity("Canvas", nullptr);
        auto* g = canvas->AddComponent<GameOver>();
        engine::Entity* panel = UiEntity("GameOverPanel", canvas);
        g->_gameOverPanel = panel;
        g->_victoryLabel = UiEntity("Victory", panel);
        g->_defeatLabel = UiEntity("Defeat", panel);
        g->_victoryProfitLayout = UiEntity("VictoryProfit", panel);
        g->_menu = NewButton("Menu", panel);
        g->_claim = NewButton("Claim", panel);
        g->_icon = UiEntity("Icon", panel)->AddComponent<engine::Image>();
        g->_hotDogSprite = std::make_shared<engine::Sprite>("HotDog");
        g->_peopleSprite = std::make_shared<engine::Sprite>("People");
        g->_keyProfitText = NewLabel("KeyProfit", panel);
        g->_keyCounterText = NewLabel("KeyCount", panel);
        g->_victoryProfitText = NewLabel("VictoryProfitText", panel);
        g->_rewardText = NewLabel("Reward", panel);
        g->_claimRewardText = NewLabel("ClaimReward", panel);
        engine::Entity* sliderEntity = UiEntity("Multiplier", panel);
        auto* slider = sliderEntity->AddComponent<engine::Slider>();
        // The range is symmetric about 0, where the claim is worth 4 times the reward; either end
        // brings it down to 1 time.
        slider->SetMinValue(-3.0f);
        slider->SetMaxValue(3.0f);
        g->_multyplySlider = sliderEntity->AddComponent<MultyplySlider>();
        g->_multyplySlider->_slider = slider;
        // Hidden last, once its children are in place. The screen component sits on the canvas and
        // not on this panel, so it stays active and can open the panel later.
        panel->SetActive(false);
        return g;
    }
};

}  // namespace hud_test
