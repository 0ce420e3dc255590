// The translation table and the labels it localizes.
#include <gtest/gtest.h>

#include <set>

#include "content/localization/Translations.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"
#include "game/localization/LocalizationService.h"
#include "game/localization/LocalizationText.h"
#include "game/persistence/Progress.h"
#include "support/GameFixture.h"

namespace {

TEST(TranslationsTable, EveryKeyIsUniqueWithSixFilledValidTexts) {
    std::set<std::string> keys;
    for (const Translations::Entry& entry : Translations::Table()) {
        // insert reports false in second when the key is already in the set, so a repeated key is
        // named at its second entry.
        EXPECT_TRUE(keys.insert(entry.key).second) << "duplicate key " << entry.key;
        for (const std::string& text : entry.texts) {
            EXPECT_FALSE(text.empty()) << entry.key;
            EXPECT_TRUE(engine::Utf8::IsValid(text)) << entry.key;
        }
    }
}

class LocalizedLabel : public testing_support::GameFixture {};

TEST_F(LocalizedLabel, ALocalizedLabelCarriesItsOwnSixEntriesAndShowsTheSavedLanguage) {
    auto progress = std::make_shared<Progress>();
    progress->settings.language = Language::Russian;
    auto service = std::make_shared<LocalizationService>(progress);
    auto* label = world->CreateEntity("Loading")->AddComponent<engine::Label>();
    LocalizationText* text = Translations::Localize(*label, Translations::kLoading);
    // Stops the test before the loop below could index past the end of a shorter list.
    ASSERT_EQ(text->_translations.size(), kLanguages.size());
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        EXPECT_EQ(text->_translations[i].language, kLanguages[i]);
    // The test hands over the service itself. The language comes from the progress the service was
    // built on, so it has to be set before this point.
    text->Construct(service);
    Step();
    EXPECT_EQ(label->Text(), "Загрузка...");
    // No Step follows: the label's text has changed by the time Change returns.
    service->Change(Language::Turkish);
    EXPECT_EQ(label->Text(), "Yükleniyor...");

    // The capture has to exist before the lookup, since the unknown key is reported in the log
    // while the caller just gets an empty result.
    engine::LogCapture log;
    EXPECT_TRUE(Translations::For("NoSuchText").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchText"));
}

}  // namespace
