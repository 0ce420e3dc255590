// The monster stand turns the player into its monster at the stand, by purchase or by advert; the
// outfit booth parks the character and lets it out again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "game/currency/CurrencyCounter.h"
#include "game/hud/HudFixture.h"
#include "game/input/CharacterInputs.h"
#include "game/player/Player.h"
#include "game/rewards/MonsterShop.h"
#include "game/rewards/MonsterView.h"
#include "game/rewards/SkinShopTrigger.h"

namespace {

using engine::Entity;

std::shared_ptr<engine::ObjectTemplate> CharacterTemplate(const char* name) {
    auto t = std::make_shared<engine::ObjectTemplate>(name);
    t->WithRoot<Player>().Build([](Entity& e) {
        auto* mover = e.AddComponent<engine::CharacterMover>();
        mover->SetCenter({0, 1, 0});
        e.AddComponent<CharacterInputs>();
        auto* player = e.GetComponent<Player>();
        player->_controller = mover;
        player->_thirdPersonController = e.AddComponent<ThirdPersonController>();
    });
    return t;
}

class Shops : public hud_test::HudFixture {
protected:
    std::shared_ptr<CurrencyCounter> money = std::make_shared<CurrencyCounter>(100);
    MonsterView* view = nullptr;
    MonsterShop* shop = nullptr;
    Player* player = nullptr;
    HUD* hud = nullptr;
    engine::Camera* preview = nullptr;

    void BeforeStart(EntryPoint& entry) override {
        HudFixture::BeforeStart(entry);
        entry._playerMonsters.push_back({CharacterTemplate("PlayerCat"), MonsterType::Cat});
        entry._playerHud = std::make_shared<engine::ObjectTemplate>("HUD");
        entry._playerHud->WithRoot<HUD>();
    }
    void SetUp() override {
        HudFixture::SetUp();
        player = CharacterTemplate("Nibbet")->Instantiate<Player>(*world);
        hud = NewHud();
        Entity* panel = UiEntity("MonsterPanel", nullptr);
        view = panel->AddComponent<MonsterView>();
        Entity* content = UiEntity("Content", panel);
        view->_panel = content;
        view->_equipButton = NewButton("Advert", content);
        view->_closeButon = NewButton("Close", content);
        view->_buyButton = NewButton("Buy", content);
        view->_priceText = NewLabel("Price", content);
        Entity* cameraEntity = world->CreateEntity("PreviewCamera");
        preview = cameraEntity->AddComponent<engine::Camera>();
        cameraEntity->SetActive(false);
        view->_items = {{MonsterType::Cat, preview, 500}};
        content->SetActive(false);
        view->Construct(money);

        Entity* stand = world->CreateEntity("CatStand");
        stand->Transform().SetPosition({5, 0, 0});
        auto* box = stand->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(2));
        box->SetIsTrigger(true);
        shop = stand->AddComponent<MonsterShop>();
        shop->_monsterView = view;
        shop->_monsterType = MonsterType::Cat;
        shop->Construct(*player, *hud);
        Step();
    }
    void WalkIn() {
        player->Transform().SetPosition({5, -1, 0});
        Step(0.02);
    }
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const std::string& r : record) n += r == "sound " + name;
        return n;
    }
};

TEST_F(Shops, TheStandOpensItsPanelAndTooLittleMoneyBuysNothing) {
    WalkIn();
    ASSERT_TRUE(view->_panel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 0.0f);
    EXPECT_EQ(view->_priceText->Text(), "500");
    EXPECT_TRUE(preview->GetEntity().ActiveSelf());
    record.clear();
    Press(view->_buyButton.Get());
    Step();
    EXPECT_EQ(money->Currency(), 100);
    EXPECT_TRUE(record.empty());  // silently
    EXPECT_TRUE(view->_panel->ActiveSelf());
    Press(view->_closeButon.Get());
    EXPECT_FALSE(view->_panel->ActiveSelf());
    EXPECT_FALSE(preview->GetEntity().ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 1.0f);
    EXPECT_EQ(root->GameplayType, GameplayType::Nibbet);
}

TEST_F(Shops, BuyingTurnsThePlayerIntoTheMonsterAtTheStandWithANewHud) {
    int equipped = 0;
    shop->OnEquip.AddListener([&] { ++equipped; });
    WalkIn();
    money->AddCurrency(500);
    record.clear();
    Press(view->_buyButton.Get());
    Step();
    EXPECT_EQ(money->Currency(), 100);
    EXPECT_EQ(Sounds("Buy"), 2);  // the spending and the equipping
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(root->GameplayType, GameplayType::Monster);
    EXPECT_EQ(root->MonsterType, MonsterType::Cat);
    Player* monster = shop->CurrentPlayer();
    ASSERT_NE(monster, nullptr);
    EXPECT_NE(monster, player);
    EXPECT_EQ(monster->GetEntity().Name(), "PlayerCat");
    EXPECT_NEAR(monster->Transform().Position().x, 5.0f, 1e-4);
    EXPECT_NEAR(monster->Transform().Position().z, 0.0f, 1e-4);
    HUD* newHud = shop->CurrentHud();
    ASSERT_NE(newHud, nullptr);
    EXPECT_NE(newHud, hud);
    EXPECT_FALSE(view->_panel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 1.0f);
    int characters = 0, huds = 0;
    for (Entity* e : world->ActiveScene().RootEntities()) {
        characters += e->GetComponent<Player>() != nullptr;
        huds += e->GetComponent<HUD>() != nullptr;
    }
    EXPECT_EQ(characters, 1);
    EXPECT_EQ(huds, 1);
    // The new monster stands in the stand's volume: it is not offered itself again.
    Steps(3, 0.02);
    EXPECT_FALSE(view->_panel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 1.0f);
}

TEST_F(Shops, AWatchedAdvertEquipsForFreeAndAMissingTemplateKeepsThePlayer) {
    WalkIn();
    Press(view->_equipButton.Get());
    Step();
    EXPECT_EQ(money->Currency(), 100);
    EXPECT_EQ(root->MonsterType, MonsterType::Cat);
    ASSERT_NE(shop->CurrentPlayer(), nullptr);

    // A stand for a monster the root has no template of.
    Player* now = shop->CurrentPlayer();
    shop->_monsterType = MonsterType::Frog;
    view->_items.push_back({MonsterType::Frog, nullptr, 0});
    engine::LogCapture log;
    shop->StayMonster();
    Step();
    EXPECT_EQ(shop->CurrentPlayer(), now);
    EXPECT_EQ(root->MonsterType, MonsterType::Cat);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "player stays"));
}

TEST_F(Shops, AStandWhosePanelOffersNoSuchMonsterStaysShut) {
    view->_items.clear();
    engine::LogCapture log;
    WalkIn();
    EXPECT_FALSE(view->_panel->ActiveSelf());
    EXPECT_EQ(world->TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "offers no Cat"));
}

TEST_F(Shops, TheBoothParksTheCharacterAndLetsItOut) {
    Entity* booth = world->CreateEntity("Booth");
    booth->Transform().SetPosition({-5, 0, 0});
    auto* box = booth->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(2));
    box->SetIsTrigger(true);
    auto* trigger = booth->AddComponent<SkinShopTrigger>();
    trigger->_enter = world->CreateEntity("Inside");
    trigger->_enter->Transform().SetPosition({-5, 0, 3});
    trigger->_exit = world->CreateEntity("Outside");
    trigger->_exit->Transform().SetPosition({-5, 0, -4});
    int entered = 0, left = 0;
    trigger->OnShopEnter.AddListener([&] { ++entered; });
    trigger->OnShopExit.AddListener([&] { ++left; });

    engine::LogCapture log;
    trigger->EnterShop();  // not set up yet: nothing
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no player"));

    trigger->SetPlayer(*player->Controller(), player->Animator());
    trigger->SetHUD(*hud);
    player->Transform().SetPosition({-5, -1, 0});
    Step(0.02);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(player->Controller()->Enabled());
    EXPECT_FALSE(hud->CanDoPause());
    EXPECT_EQ(player->Transform().Position(), glm::vec3(-5, 0, 3));
    trigger->ExitShop();
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(player->Controller()->Enabled());
    EXPECT_TRUE(hud->CanDoPause());
    EXPECT_EQ(player->Transform().Position(), glm::vec3(-5, 0, -4));
}

}  // namespace
