// Currency amounts: adding and spending with their sounds, in order, and the view that shows them.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyConfigs.h"
#include "game/currency/CurrencyCounter.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/currency/PriceType.h"
#include "support/SoundingRootFixture.h"

namespace {

// Checks money amounts and the label and icon that show them, with both ends of the int range as
// the critical cases. The counter's changes, the sounds it plays and the callbacks it runs go into
// one shared list of strings, so comparing that list checks their order as well as their presence.
// The view tests build on the same running root, whose currency configs supply the sprites and
// colours.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A running composition root whose audio pooler has a clip for every sound type.
class Currency : public testing_support::SoundingRootFixture {
protected:
    std::shared_ptr<CurrencyConfigs> configs = std::make_shared<CurrencyConfigs>();

    // Given to the root before start-up as a shared pointer, so sprites and colours filled in
    // later reach the root as well.
    void BeforeStart(EntryPoint& entry) override { entry._currencyConfigs = configs; }

    // Changes join the sounds in the same list, which is what makes their order visible.
    void Follow(CurrencyCounter& counter) {
        counter.OnChanged.Add([this](int amount) { record.push_back("changed " + std::to_string(amount)); });
    }
};

TEST_F(Currency, SpendingTakesAffordableAmountsOnlyAndReportsInOrder) {
    struct Case {
        int amount;
        int price;
        bool withCallback;
        int after;
        std::vector<std::string> record;
    };
    // A refused purchase leaves only the NoMoney sound: no change is reported and no callback
    // runs. A price of 0 on an amount of 0 counts as affordable. A price of -1 would raise the
    // largest int by one, so the amount is held there.
    const Case cases[] = {
        {100, 100, true, 0, {"changed 0", "sound Buy", "spent"}},  // exactly the whole amount
        {100, 101, true, 100, {"sound NoMoney"}},                  // short by one
        {100, 40, false, 60, {"changed 60", "sound Buy"}},
        {0, 0, true, 0, {"changed 0", "sound Buy", "spent"}},
        {kMax,
         -1,
         true,
         kMax,
         {"changed " + std::to_string(kMax), "sound Buy", "spent"}},  // held, not wrapped
    };
    for (const Case& c : cases) {
        // Cleared for each case, or the entries of the one before would be compared too.
        record.clear();
        CurrencyCounter counter(c.amount);
        Follow(counter);
        if (c.withCallback)
            counter.SpendCurrency(c.price, [this] { record.push_back("spent"); });
        else
            counter.SpendCurrency(c.price);
        EXPECT_EQ(counter.Currency(), c.after) << c.amount << " - " << c.price;
        EXPECT_EQ(record, c.record) << c.amount << " - " << c.price;
    }
}

TEST_F(Currency, AddingPlaysTheCoinFirstAndStopsAtTheIntRange) {
    struct Case {
        int amount;
        int add;
        int after;
    };
    // Sums past either end are held at it: kMax - 5 plus 10 gives kMax, and kMin + 5 minus 10
    // gives kMin. Between the ends a negative result stands, as 100 - 130 gives -30.
    const Case cases[] = {
        {100, 0, 100},      {100, 50, 150},        {100, -130, -30},     {kMax - 5, 10, kMax},
        {kMax, kMax, kMax}, {kMin + 5, -10, kMin}, {kMax, -1, kMax - 1},
    };
    for (const Case& c : cases) {
        record.clear();
        CurrencyCounter counter(c.amount);
        Follow(counter);
        counter.AddCurrency(c.add);
        EXPECT_EQ(counter.Currency(), c.after) << c.amount << " + " << c.add;
        // The order is the reverse of spending, where the change comes before the sound. Adding 0
        // also plays and reports.
        EXPECT_EQ(record, (std::vector<std::string>{"sound TakeCoin", "changed " + std::to_string(c.after)}))
            << c.amount << " + " << c.add;
    }
}

// Adds a view with its label and icon to the running root. The base SetUp goes first, and the
// configs are filled after it; that works because the root shares the same object. The view gets
// its label and icon before a test calls Construct, which writes to both.
class CurrencyView : public Currency {
protected:
    CurrencyCounterView* view = nullptr;
    engine::Label* label = nullptr;
    engine::Image* icon = nullptr;

    void SetUp() override {
        Currency::SetUp();
        configs->softCurrencySprite = std::make_shared<engine::Sprite>("Coin");
        configs->hardCurrencySprite = std::make_shared<engine::Sprite>("Flask");
        configs->videoSprite = std::make_shared<engine::Sprite>("Video");
        configs->softColor = {255, 204, 0, 255};
        configs->hardColor = {0, 153, 255, 255};
        configs->videoColor = {255, 0, 0, 128};
        engine::Entity* e = world->CreateEntity("Money");
        label = e->AddComponent<engine::Label>();
        icon = world->CreateEntity("Icon", e)->AddComponent<engine::Image>();
        view = e->AddComponent<CurrencyCounterView>();
        view->_text = label;
        view->_icon = icon;
    }
};

TEST_F(CurrencyView, EachKindOfPriceShowsItsIconAndColour) {
    struct Case {
        PriceType type;
        const char* sprite;
        engine::Color32 color;
    };
    // The value 7 names no kind of price and ends up with the look of Video.
    const Case cases[] = {
        {PriceType::SoftCurrency, "Coin", configs->softColor},
        {PriceType::HardCurrency, "Flask", configs->hardColor},
        {PriceType::Video, "Video", configs->videoColor},
        {static_cast<PriceType>(7), "Video", configs->videoColor},
    };
    auto counter = std::make_shared<CurrencyCounter>(0);
    for (const Case& c : cases) {
        // The same view is constructed again and again, so a new price type has to replace the
        // icon and colour of the last one.
        view->Construct(counter, c.type);
        ASSERT_TRUE(icon->Sprite());
        EXPECT_EQ(icon->Sprite()->Name(), c.sprite);
        EXPECT_EQ(label->GetColor(), engine::ToColor(c.color));
    }
    // Spells the conversion out once in numbers: channels are divided by 255, so 255 becomes 1 and
    // the alpha of 128 about 0.5.
    EXPECT_EQ(label->GetColor(), engine::Color(1, 0, 0, 128.0f / 255.0f));
}

TEST_F(CurrencyView, ShowsTheGroupedAmountAndFollowsTheCounterUntilDisabled) {
    auto counter = std::make_shared<CurrencyCounter>(0);
    view->Construct(counter, PriceType::SoftCurrency);
    // The amount shows right after Construct, before the counter has changed at all.
    EXPECT_EQ(label->Text(), "0");
    counter->AddCurrency(1500);
    EXPECT_EQ(label->Text(), "1,500");
    counter->SpendCurrency(500);
    EXPECT_EQ(label->Text(), "1,000");

    // Disabled and enabled again, it keeps what it showed until it is constructed anew.
    view->SetEnabled(false);
    counter->AddCurrency(1'000'000);
    view->SetEnabled(true);
    counter->AddCurrency(1);
    // The counter stands at 1,001,001 by now, from 1,000 plus 1,000,000 plus 1, but disabling
    // ended the subscription and enabling did not renew it.
    EXPECT_EQ(label->Text(), "1,000");
    view->Construct(counter, PriceType::SoftCurrency);
    EXPECT_EQ(label->Text(), "1,001,001");

    // Destroyed, it stops following; the counter lives on with its other holders.
    engine::Destroy(&view->GetEntity());
    Step();
    // The counter outlives the view, so a listener left behind would be called for a view that no
    // longer exists.
    EXPECT_EQ(counter->OnChanged.Count(), 0);
    counter->AddCurrency(1);
    EXPECT_EQ(counter->Currency(), 1'001'002);
}

}  // namespace
