// The saved record: its stored text, tolerant reading, the outfit queries and the text helpers.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/Progress.h"
#include "game/persistence/ProgressJson.h"
#include "game/persistence/SaveLoad.h"
#include "support/GameFixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
// Compared character by character, so key order, spacing and number form belong to the stored
// format: floats keep a decimal point (0.0), whole numbers do not. Adding, renaming or moving a
// field in the record changes this text.
const std::string kFreshDesktop =
    R"({"globalProgress":{"softCurrency":0,"hardCurrency":0,"keysCount":0,"nibbetsCount":0,"recordTime":0.0,)"
    R"("rewardTimer":"","gameRate":false,"tutorialCompleted":false,"victoryCount":0,"tutorialStep":0,)"
    R"("playerNickName":"","danceNumber":0},"settings":{"music":0.4,"sounds":1.0,"sensitivity":1.0,)"
    R"("trackNumber":0,"language":0},"skinProgress":{"nibbetSkin":0,"broughtNibbetSkins":[0],"monsterSkin":1,)"
    R"("broughtMonsterSkins":[1],"equipped":[{"type":0,"id":0},{"type":1,"id":0},{"type":2,"id":0},)"
    R"({"type":3,"id":0},{"type":4,"id":0}],"purchased":[{"type":0,"ids":[0]},{"type":1,"ids":[0]},)"
    R"({"type":2,"ids":[0]},{"type":3,"ids":[0]},{"type":4,"ids":[0]}]},)"
    R"("rewardProgress":{"lastReward":"","rewardCounter":0}})";

// Every field away from its default, as an older build would have stored it.
const std::string kEverythingSet =
    R"({"globalProgress":{"softCurrency":12345,"hardCurrency":67,"keysCount":89,"nibbetsCount":10,"recordTime":12.5,)"
    R"("rewardTimer":"12/25/2026 10:00:00","gameRate":true,"tutorialCompleted":true,"victoryCount":3,"tutorialStep":1,)"
    R"("playerNickName":"Nib \"the\" Bet ё","danceNumber":2},"settings":{"music":0.25,"sounds":0.7,"sensitivity":2.3,)"
    R"("trackNumber":1,"language":2},"skinProgress":{"nibbetSkin":3,"broughtNibbetSkins":[0,3],"monsterSkin":4,)"
    R"("broughtMonsterSkins":[1,4],"equipped":[{"type":0,"id":2},{"type":1,"id":0},{"type":2,"id":5},)"
    R"({"type":3,"id":0},{"type":4,"id":1}],"purchased":[{"type":0,"ids":[0,2]},{"type":1,"ids":[0]},)"
    R"({"type":2,"ids":[0,5,5]},{"type":3,"ids":[0]},{"type":4,"ids":[0,1]}]},)"
    R"("rewardProgress":{"lastReward":"12/24/2026 09:30:00","rewardCounter":4}})";

// Provides `store`, the same storage that SaveLoad reads and writes although the tests pass it
// nothing; stored text therefore goes in before a SaveLoad is built.
class ProgressTest : public testing_support::GameFixture {};
}  // namespace

TEST_F(ProgressTest, FreshRecordHasTheGoldenText) {
    // (The mobile variant is checked through start-up, which sets the platform flag first.)
    EXPECT_EQ(engine::ToJsonText(Progress()), kFreshDesktop);
}

TEST_F(ProgressTest, StoredTextWithEveryFieldSetReadsBackAndSavesBackUnchanged) {
    store->SetString("Progress", kEverythingSet);
    SaveLoad saveLoad;
    const Progress& p = saveLoad.Progress();
    EXPECT_EQ(p.globalProgress.softCurrency, 12345);
    // Enums are stored as their numbers: step 1 reads as Monster, language 2 as Turkish, monster
    // skin 4 as Crocodile. Renumbering an enumerator would change what existing saves mean.
    EXPECT_EQ(p.globalProgress.tutorialStep, GameplayType::Monster);
    EXPECT_EQ(p.globalProgress.playerNickName, "Nib \"the\" Bet ё");
    EXPECT_EQ(p.settings.language, Language::Turkish);
    EXPECT_FLOAT_EQ(p.settings.sensitivity, 2.3f);
    EXPECT_EQ(p.skinProgress.monsterSkin, MonsterType::Crocodile);
    // Nothing was changed, so saving must give back the same characters. This covers float
    // printing (0.7 must not turn into a longer decimal), the escaped quotes, the non-ASCII letter
    // and the repeated id 5, which is not merged.
    saveLoad.SaveProgress();
    EXPECT_EQ(store->GetString("Progress"), kEverythingSet);
}

TEST_F(ProgressTest, DamagedOrPartialStoredTexts) {
    struct Case {
        const char* name;
        std::string text;
        bool damaged;  // kept aside, defaults used
        int softCurrency;
    };
    // Text that does not parse, or whose root is not an object, counts as damaged. An object with
    // absent, unknown or wrongly typed members does not: softCurrency 5 survives with the other
    // members absent, while "lots" falls back to 0.
    const Case cases[] = {
        {"empty", "", false, 0},
        {"null", "null", true, 0},
        {"unclosed", "{", true, 0},
        {"array", "[]", true, 0},
        {"invalid utf-8", "{\"globalProgress\":{\"playerNickName\":\"\xff\"}}", true, 0},
        {"missing members", R"({"globalProgress":{"softCurrency":5}})", false, 5},
        {"extra keys", R"({"future":1,"globalProgress":{"softCurrency":6,"newField":[1,2]}})", false, 6},
        {"wrong types",
         R"({"globalProgress":{"softCurrency":"lots","hardCurrency":2},"settings":{"music":"loud"}})", false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the damaged copy left by the case before; it would otherwise fail the HasKey
        // check of the next undamaged case.
        store->DeleteAll();
        // The empty case leaves the key out instead of storing an empty text.
        if (!c.text.empty()) store->SetString("Progress", c.text);
        // Must be listening before SaveLoad is built, since reading the stored text is what logs
        // the warning.
        LogCapture log;
        SaveLoad saveLoad;
        const Progress& p = saveLoad.Progress();
        EXPECT_EQ(p.globalProgress.softCurrency, c.softCurrency);
        EXPECT_FLOAT_EQ(p.settings.music, 0.4f);
        EXPECT_EQ(p.skinProgress.equipped.size(), 5u);
        EXPECT_EQ(store->HasKey(SaveLoad::DamagedKey), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(store->GetString(SaveLoad::DamagedKey), c.text);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be read"));
        }
        saveLoad.SaveProgress();  // the start-up save keeps the damaged text aside
        if (c.damaged) {
            EXPECT_EQ(store->GetString(SaveLoad::DamagedKey), c.text);
        }
    }
}

TEST_F(ProgressTest, MissingKindsAreAddedAndANanVolumeTakesItsDefault) {
    // A NaN volume is stored as null.
    store->SetString(
        "Progress",
        R"({"settings":{"music":null,"sounds":0.5},"skinProgress":{"equipped":[{"type":2,"id":7}],"purchased":[]}})");
    // Loading fills the lists up to five kinds and keeps what was there: hats stay at 7 though the
    // stored purchases do not name that id, and the empty purchase list gains shoes with id 0.
    SaveLoad saveLoad;
    const auto& skins = saveLoad.Progress().skinProgress;
    ASSERT_EQ(skins.equipped.size(), 5u);
    EXPECT_EQ(skins.GetActiveId(CustomSkinType::Hats), 7);
    EXPECT_TRUE(skins.IsPurchased(CustomSkinType::Shoes, 0));
    // The fallback is per member: null gives music its default 0.4, while sounds beside it keeps
    // 0.5.
    EXPECT_FLOAT_EQ(saveLoad.Progress().settings.music, 0.4f);
    EXPECT_FLOAT_EQ(saveLoad.Progress().settings.sounds, 0.5f);
}

TEST_F(ProgressTest, ResetKeepsTheOneRecordObject) {
    SaveLoad saveLoad;
    // The address is taken before the reset because references handed out earlier must go on
    // showing the current record; a reset that replaced the object would leave them dangling.
    Progress* before = &saveLoad.Progress();
    saveLoad.Progress().globalProgress.softCurrency = 99;
    saveLoad.ResetAllProgress();
    EXPECT_EQ(&saveLoad.Progress(), before);
    EXPECT_EQ(before->globalProgress.softCurrency, 0);
    // No SaveProgress call comes before this: the reset writes the store itself.
    EXPECT_EQ(store->GetString("Progress"), kFreshDesktop);
}

TEST(SkinProgressTest, BuyEquipAndQueries) {
    SkinProgress s;
    s.BuySkin(CustomSkinType::Hats, 3);
    s.BuySkin(CustomSkinType::Hats, 3);
    // Buying does not look for duplicates: the starting id 0 is followed by 3 twice. Index 2 is
    // Hats in a fresh record.
    EXPECT_EQ(s.purchased[2].ids, (std::vector<int>{0, 3, 3}));
    EXPECT_TRUE(s.IsPurchased(CustomSkinType::Hats, 3));
    EXPECT_FALSE(s.IsPurchased(CustomSkinType::Glass, 3));
    s.EquipSkin(CustomSkinType::Hats, 3);
    EXPECT_TRUE(s.IsEquipped(CustomSkinType::Hats, 3));
    EXPECT_EQ(s.GetActiveId(CustomSkinType::Hats), 3);
    for (int kind : {0, 1, 3, 4}) EXPECT_EQ(s.equipped[kind].id, 0);
    // A kind with no entry (a damaged record) answers "not owned" and gains the entry when bought.
    s.purchased.clear();
    EXPECT_FALSE(s.IsPurchased(CustomSkinType::Shoes, 0));
    s.BuySkin(CustomSkinType::Shoes, 2);
    EXPECT_TRUE(s.IsPurchased(CustomSkinType::Shoes, 2));
    EXPECT_EQ(s.GetSkinId(), 0);
}

TEST(DataExtentionsTest, ToCashAndToTime) {
    // Commas are set in groups of three from the right, with the sign outside the groups. INT_MIN
    // matters because its positive counterpart does not fit in an int, so negating it as an int
    // would overflow.
    const std::pair<int, const char*> cash[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1500, "1,500"},
        {12345678, "12,345,678"},
        {1000000000, "1,000,000,000"},
        {-2500, "-2,500"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (auto [v, text] : cash) EXPECT_EQ(DataExtentions::ToCash(v), text) << v;
    // Minutes are not carried into hours, so 6000 s gives 100:00, and part seconds are dropped,
    // not rounded: 59.9 stays 00:59.
    const std::pair<float, const char*> times[] = {
        {59.9f, "00:59"},   {60.0f, "01:00"}, {6000.0f, "100:00"},
        {-0.5f, "-01:-01"}, {0.0f, "00:00"},  {61.5f, "01:01"},
    };
    for (auto [v, text] : times) EXPECT_EQ(DataExtentions::ToTime(v), text) << v;
}

TEST(LanguageTest, FreshSettingsFollowTheSystemLanguage) {
    using engine::SystemLanguage;
    const std::pair<SystemLanguage, Language> table[] = {
        {SystemLanguage::French, Language::French},   {SystemLanguage::Portuguese, Language::Portuguese},
        {SystemLanguage::Russian, Language::Russian}, {SystemLanguage::Spanish, Language::Spanish},
        {SystemLanguage::Turkish, Language::Turkish}, {SystemLanguage::English, Language::English},
        {SystemLanguage::German, Language::English},  {SystemLanguage::Unknown, Language::English},
    };
    for (auto [system, expected] : table) {
        auto fake = std::make_shared<engine::FakeApplicationServices>();
        fake->systemLanguage = system;
        // Installed before Progress() is built, as the default language is picked during
        // construction.
        engine::ScopedApplicationServices scoped(fake);
        EXPECT_EQ(Progress().settings.language, expected);
    }
}
