// The exchange terminal: exchanges by balance, rewarded slots paying once per visit, the order the
// slots are made in, and the one pending advert reward.
#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "game/menu/MenuFixture.h"
#include "game/shop/CurrencyTerminalView.h"

namespace menu_test {
namespace {

// Differs from the usual money icon, so a test can tell that an exchange slot shows the sprite
// from its own list entry.
const auto kBag = std::make_shared<engine::Sprite>("Bag");

class TerminalTest : public MenuFixture {
protected:
    // Built closed by SetUp and given its counters only by Construct, which each test calls first.
    CurrencyTerminalView* terminal = nullptr;
    std::shared_ptr<CurrencyCounter> money = std::make_shared<CurrencyCounter>(0);
    std::shared_ptr<CurrencyCounter> flasks = std::make_shared<CurrencyCounter>(0);
    std::vector<std::string> made;  // the kind of every slot copy, in creation order

    // The callback runs for every copy made from the template, so each slot gets its own label,
    // icon and button and leaves an entry in the creation log. It holds a pointer to the fixture,
    // so no copy may be made after the fixture is gone.
    std::shared_ptr<engine::ObjectTemplate> RewardedSlot() {
        auto t = std::make_shared<engine::ObjectTemplate>("RewardedSlot");
        t->WithRoot<engine::RectTransform>().WithRoot<RewardedCurrencySlot>().Build(
            [this](engine::Entity& root) {
                made.push_back("rewarded");
                auto* slot = root.GetComponent<RewardedCurrencySlot>();
                slot->_rewardText = NewLabel("Reward", &root);
                slot->_rewardImage = NewImage("Icon", &root);
                slot->_rewardButton = NewButton("Button", &root);
            });
        return t;
    }
    std::shared_ptr<engine::ObjectTemplate> ChangeSlot() {
        auto t = std::make_shared<engine::ObjectTemplate>("ChangeSlot");
        t->WithRoot<engine::RectTransform>().WithRoot<ChangeCurrencySlot>().Build(
            [this](engine::Entity& root) {
                // Goes into the same list as the rewarded slots, which lets one comparison check
                // the order across both kinds.
                made.push_back("change");
                auto* slot = root.GetComponent<ChangeCurrencySlot>();
                slot->_softText = NewLabel("Soft", &root);
                slot->_hardText = NewLabel("Hard", &root);
                slot->_softImage = NewImage("SoftIcon", &root);
                slot->_hardImage = NewImage("HardIcon", &root);
                slot->_changeButton = NewButton("Button", &root);
            });
        return t;
    }
    void SetUp() override {
        MenuFixture::SetUp();
        engine::Entity* canvas = UiEntity("Menu");
        terminal = canvas->AddComponent<CurrencyTerminalView>();
        engine::Entity* panel = UiEntity("Terminal", canvas);
        terminal->_terminalPanel = panel;
        terminal->_closeButton = NewButton("Close", panel);
        terminal->_rewardedSlotPrefab = RewardedSlot();
        terminal->_rewardSlotsParent = UiEntity("RewardedSlots", panel);
        // The tests refer to these by index: slot 0 pays 100 money, slot 1 pays 5 flasks although
        // its kind is Video, and slot 2 pays 3 flasks.
        terminal->_rewardedSlots = {
            {100, PriceType::SoftCurrency}, {5, PriceType::Video}, {3, PriceType::HardCurrency}};
        terminal->_changeSlotPrefab = ChangeSlot();
        terminal->_changeSlotsParent = UiEntity("ChangeSlots", panel);
        // Flasks come first, then the money they buy: slot 0 turns 10 flasks into 1000 money.
        terminal->_changeSlots = {{10, 1000, kBag}, {50, 6000, kBag}};
        panel->SetActive(false);
        Step();
    }
    // Built as the menu does, then opened by the player.
    void Construct() {
        // The money goes first here, while the outfit shop takes the flasks first. The types are
        // the same, so the compiler would not notice a swap.
        terminal->Construct(money, flasks);
        terminal->OpenTerminal();
        record.clear();
        saves = 0;
    }
    // The index follows the list given in SetUp.
    engine::Button* RewardButton(int i) { return terminal->RewardedSlots()[i]->_rewardButton.Get(); }
};

TEST_F(TerminalTest, SlotsAreMadeRewardedFirstEachInItsListsOrderAndShowTheirAmounts) {
    Construct();
    // These stop the test on a wrong count, since the lines below index into both lists.
    ASSERT_EQ(terminal->RewardedSlots().size(), 3u);
    ASSERT_EQ(terminal->ChangeSlots().size(), 2u);
    const auto& rewarded = terminal->_rewardSlotsParent->Transform().Children();
    ASSERT_EQ(rewarded.size(), 3u);
    EXPECT_EQ(rewarded[0]->GetEntity().GetComponent<RewardedCurrencySlot>(),
              terminal->RewardedSlots()[0].Get());
    EXPECT_EQ(terminal->RewardedSlots()[0]->_rewardText->Text(), "100");
    EXPECT_EQ(terminal->RewardedSlots()[0]->_rewardImage->Sprite(), kMoney);
    EXPECT_EQ(terminal->RewardedSlots()[1]->_rewardText->Text(), "5");
    EXPECT_EQ(terminal->RewardedSlots()[1]->_rewardImage->Sprite(), kFlask);  // an advert kind grants flasks
    EXPECT_EQ(terminal->RewardedSlots()[1]->_rewardText->GetColor(), engine::ToColor(kHardColor));
    // Rewarded slots were created before the exchange slots.
    EXPECT_EQ(made, (std::vector<std::string>{"rewarded", "rewarded", "rewarded", "change", "change"}));
    const ChangeCurrencySlot& change = *terminal->ChangeSlots()[1];
    // Exchange amounts are written with a thousands separator, so 6000 appears as 6,000.
    EXPECT_EQ(change._softText->Text(), "6,000");
    EXPECT_EQ(change._hardText->Text(), "50");
    EXPECT_EQ(change._softImage->Sprite(), kBag);
    EXPECT_EQ(change._hardImage->Sprite(), kFlask);
    EXPECT_EQ(change._softText->GetColor(), engine::ToColor(kSoftColor));
    EXPECT_TRUE(change.GetEntity().ActiveSelf());
    EXPECT_EQ(change.GetEntity().Transform().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(TerminalTest, AnExchangeNeedsTheFlasksAndSavesBothAmounts) {
    // One balance to try, with the amounts, the exact sounds in order and the number of saves
    // expected after a single press.
    struct Case {
        int flasks;
        int moneyAfter, flasksAfter;
        std::vector<std::string> sounds;
        int saves;
    };
    // The slot costs 10 flasks: 9 is one short and changes nothing, 10 is just enough, and 25 pays
    // for one exchange only and leaves 15.
    const Case cases[] = {
        {9, 0, 9, {"sound NoMoney"}, 0},
        {10, 1000, 0, {"sound Buy", "sound TakeCoin", "sound Buy"}, 1},
        {25, 1000, 15, {"sound Buy", "sound TakeCoin", "sound Buy"}, 1},
    };
    Construct();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flasks);
        // Each row gets new counters, so no balance carries over from the row before. The terminal
        // is constructed again to work on them.
        money = std::make_shared<CurrencyCounter>(0);
        flasks = std::make_shared<CurrencyCounter>(c.flasks);
        terminal->Construct(money, flasks);
        // Cleared after Construct, so that the exact comparison of sounds covers the press alone.
        record.clear();
        saves = 0;
        Press(terminal->ChangeSlots()[0]->_changeButton.Get());
        EXPECT_EQ(money->Currency(), c.moneyAfter);
        EXPECT_EQ(flasks->Currency(), c.flasksAfter);
        EXPECT_EQ(record, c.sounds);
        EXPECT_EQ(saves, c.saves);
        // A refused exchange saves nothing, so there is no stored amount to compare.
        if (c.saves) {
            EXPECT_EQ(Stored().globalProgress.softCurrency, c.moneyAfter);
            EXPECT_EQ(Stored().globalProgress.hardCurrency, c.flasksAfter);
        }
    }
}

TEST_F(TerminalTest, ARewardedSlotPaysOncePerVisitAfterACompletedAdvert) {
    Construct();
    ads->rewardedScript = {engine::RewardedOutcome::ClosedEarly};
    Press(RewardButton(1));
    EXPECT_EQ(flasks->Currency(), 0);
    // An advert closed early pays nothing and does not use up the slot.
    EXPECT_TRUE(RewardButton(1)->Interactable());
    EXPECT_EQ(saves, 0);
    // The script held a single outcome, which is now used. With none left the advert completes,
    // and the slot pays its 5 flasks.
    Press(RewardButton(1));
    EXPECT_EQ(flasks->Currency(), 5);
    EXPECT_EQ(Stored().globalProgress.hardCurrency, 5);
    EXPECT_FALSE(RewardButton(1)->Interactable());
    EXPECT_EQ(Sounds("TakeCoin"), 1);
    EXPECT_EQ(Sounds("Buy"), 1);
    terminal->RewardedSlots()[1]->AddReward();  // a press that reaches the disabled button
    EXPECT_EQ(flasks->Currency(), 5);
    Press(RewardButton(0));
    EXPECT_EQ(money->Currency(), 100);
    EXPECT_EQ(Stored().globalProgress.softCurrency, 100);
    // Slots are used up one by one: 0 and 1 have paid, and 2 is still available.
    EXPECT_TRUE(RewardButton(2)->Interactable());
}

TEST_F(TerminalTest, OnlyOneAdvertRewardIsPendingAndTheNewestRequestHoldsIt) {
    Construct();
    ads->rewardedScript = {engine::RewardedOutcome::StaysOpen, engine::RewardedOutcome::StaysOpen};
    Press(RewardButton(0));
    // Asked for while the first advert is still open, so this slot takes over the pending reward.
    Press(RewardButton(2));
    ads->FinishOpenRewarded(true);
    EXPECT_EQ(money->Currency(), 0);
    EXPECT_EQ(flasks->Currency(), 3);
    // The replaced slot was never paid, so it must remain usable.
    EXPECT_TRUE(RewardButton(0)->Interactable());
    EXPECT_FALSE(RewardButton(2)->Interactable());
    ads->FinishOpenRewarded(true);  // the replaced advert completing late grants nothing
    // Nothing is pending any more, so a direct call must not pay the last reward again.
    terminal->OnRewarded();
    EXPECT_EQ(money->Currency(), 0);
    EXPECT_EQ(flasks->Currency(), 3);
    // The single save belongs to the one reward that was paid.
    EXPECT_EQ(saves, 1);
}

TEST_F(TerminalTest, ASlotGoneBeforeItsAdvertCompletesStillHasItsRewardPaid) {
    Construct();
    ads->rewardedScript = {engine::RewardedOutcome::StaysOpen};
    Press(RewardButton(2));
    // Only the slot is removed and the terminal stays. The 3 flasks must therefore be known
    // without asking the slot when the advert completes.
    engine::Destroy(&terminal->RewardedSlots()[2]->GetEntity());
    Step();
    ads->FinishOpenRewarded(true);
    EXPECT_EQ(flasks->Currency(), 3);
    EXPECT_EQ(Stored().globalProgress.hardCurrency, 3);
}

TEST_F(TerminalTest, TheButtonsOpenAndCloseThePanel) {
    Construct();
    // Construct has already opened the panel, so a second opening must leave it open and not
    // toggle it.
    terminal->OpenTerminal();
    EXPECT_TRUE(terminal->_terminalPanel->ActiveSelf());
    Press(terminal->_closeButton.Get());
    EXPECT_FALSE(terminal->_terminalPanel->ActiveSelf());
}

}  // namespace
}  // namespace menu_test
