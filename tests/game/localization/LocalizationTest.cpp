// The interface language: the saved choice, changes reaching every label, and language buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EntryPoint.h"
#include "game/localization/LocalizationButton.h"
#include "game/localization/LocalizationService.h"
#include "game/localization/LocalizationText.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "support/GameFixture.h"

using engine::Label;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Pairs one progress record with one service, both without storage, so a test can check the
// language in either place. Tests about saving build their own SaveLoad on the fixture's store
// instead.
class Localization : public testing_support::GameFixture {
protected:
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    // Must stay below progress: members are initialised in the order they are declared, and the
    // service is built from that record.
    std::shared_ptr<LocalizationService> service = std::make_shared<LocalizationService>(progress);

    // A label whose texts are "<word> en", "<word> ru", ... for the given languages.
    Label* MakeLabel(const std::string& word,
                     std::vector<Language> languages = {kLanguages.begin(), kLanguages.end()}) {
        engine::Entity* e = world->CreateEntity(word);
        auto* label = e->AddComponent<Label>();
        auto* text = e->AddComponent<LocalizationText>();
        // Filled in before Construct and before the first frame, when the label reads its text.
        // Languages left out of the list have no entry at all, which is how the fallback tests
        // make gaps.
        for (Language l : languages) text->_translations.emplace_back(l, word + " " + Code(l));
        text->Construct(service);
        return label;
    }
    // Indexes the table by the enum's number, so the order must match Language: 0 gives "en", 3
    // gives "es". A value outside 0 to 5 would read past the array, so a new language needs a code
    // here too.
    static std::string Code(Language l) {
        static const char* codes[] = {"en", "ru", "tr", "es", "pt", "fr"};
        return codes[static_cast<int>(l)];
    }
};

TEST_F(Localization, TheServiceStartsInTheSavedLanguageAndUnknownValuesFallBackToEnglish) {
    for (Language l : kLanguages) {
        progress->settings.language = l;
        EXPECT_EQ(LocalizationService(progress).Current(), l);
    }
    // Just past the last language, below the first, and far out of range.
    for (int stored : {6, -1, 1000}) {
        LogCapture log;
        progress->settings.language = static_cast<Language>(stored);
        EXPECT_EQ(LocalizationService(progress).Current(), Language::English) << stored;
        // The service corrects the record itself and not merely its own answer.
        EXPECT_EQ(progress->settings.language, Language::English);  // the next save stores a valid value
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown")) << stored;
    }
}

TEST_F(Localization, AnUnknownStoredLanguageReadFromStorageShowsEnglish) {
    store->SetString(SaveLoad::Key, R"({"settings":{"language":17}})");
    SaveLoad saveLoad;
    // Starts after the save has been read, so the warning found below comes from the service and
    // not from loading.
    LogCapture log;
    LocalizationService fromStore(saveLoad.ProgressPtr());
    EXPECT_EQ(fromStore.Current(), Language::English);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "saved language 17"));
}

TEST_F(Localization, ChangeWritesTheRecordInMemoryAndAnnouncesEveryTime) {
    SaveLoad saveLoad;
    auto saved = std::make_shared<LocalizationService>(saveLoad.ProgressPtr());
    std::vector<Language> heard;
    // The returned subscription is held in s to keep the listener connected while the changes are
    // made.
    engine::Subscription s = saved->OnChangeLanguage.Subscribe([&](Language l) { heard.push_back(l); });
    saved->Change(Language::Turkish);
    saved->Change(Language::Turkish);  // already current: announced again
    EXPECT_EQ(heard, (std::vector<Language>{Language::Turkish, Language::Turkish}));
    EXPECT_EQ(saved->Current(), Language::Turkish);
    // The service works on the record it was given, so SaveLoad sees the change with no copying
    // back.
    EXPECT_EQ(saveLoad.Progress().settings.language, Language::Turkish);
    // Storage sees it only with the next save of the record.
    EXPECT_EQ(store->SaveCount(), 0);
    // A fresh SaveLoad reads the store again. It still finds no saved choice and starts in
    // English, until SaveProgress writes the record.
    EXPECT_EQ(SaveLoad().Progress().settings.language, Language::English);
    saveLoad.SaveProgress();
    EXPECT_EQ(SaveLoad().Progress().settings.language, Language::Turkish);

    LogCapture log;
    // 6 is one past French. The change is refused outright: no fallback to English as at start-up,
    // no announcement, only a warning.
    saved->Change(static_cast<Language>(6));
    EXPECT_EQ(saved->Current(), Language::Turkish);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown"));
}

TEST_F(Localization, LabelsFollowChangesInSubscriptionOrderAndLateLabelsReadTheCurrentLanguage) {
    Label* first = MakeLabel("Play");
    EXPECT_EQ(first->Text(), "");  // translated on its first frame, not before
    Step();
    EXPECT_EQ(first->Text(), "Play en");
    // A listener that subscribes between the two labels sees the first rewritten, the second not yet.
    std::vector<std::string> seen;
    engine::Subscription probe =
        service->OnChangeLanguage.Subscribe([&](Language) { seen.push_back(first->Text()); });
    Label* second = MakeLabel("Shop");
    // Runs the second label's first frame before probe2 subscribes, so the order is first label,
    // probe, second label, probe2. Each probe then finds the label before it already translated.
    Step();
    engine::Subscription probe2 =
        service->OnChangeLanguage.Subscribe([&](Language) { seen.push_back(second->Text()); });
    service->Change(Language::Spanish);
    EXPECT_EQ(seen, (std::vector<std::string>{"Play es", "Shop es"}));
    EXPECT_EQ(first->Text(), "Play es");

    service->Change(Language::French);
    // Created after the change, so it has heard no announcement and must ask the service for the
    // current language.
    Label* late = MakeLabel("Exit");
    Step();
    EXPECT_EQ(late->Text(), "Exit fr");
    EXPECT_EQ(second->Text(), "Shop fr");
}

TEST_F(Localization, AMissingEntryShowsEnglishWithAWarningAndAnEmptyOneShowsEmpty) {
    // Has no Portuguese or French entry, so both of those changes below must fall back to its
    // English text.
    Label* partial = MakeLabel("Keys", {Language::English, Language::Russian});
    auto* emptyText = world->CreateEntity("Empty")->AddComponent<LocalizationText>();
    Label* empty = emptyText->GetEntity().AddComponent<Label>();
    // The Portuguese entry exists but has no text, which is different from having no entry: it is
    // shown as it is, without a fallback.
    emptyText->_translations = {Translation(Language::English, "Flask"), Translation(Language::Portuguese)};
    emptyText->Construct(service);
    Step();
    // The second label has no Russian entry and falls back to "Flask" here, so the empty text
    // after the next change is a real rewrite and not its initial state.
    service->Change(Language::Russian);
    EXPECT_EQ(partial->Text(), "Keys ru");
    {
        LogCapture log;
        service->Change(Language::Portuguese);
        EXPECT_EQ(partial->Text(), "Keys en");
        EXPECT_EQ(empty->Text(), "");
        // The one warning is for 'Keys', the label with the missing entry. An empty entry is a
        // valid translation and causes none.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Keys'"));
    }
    // With no English either, the label keeps what it shows.
    emptyText->_translations = {Translation(Language::Russian, "Фляга")};
    LogCapture log;
    service->Change(Language::French);
    EXPECT_EQ(empty->Text(), "");
    // One warning for each label: the first lacks French and shows English, the second has
    // neither.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(Localization, SetLocalizationShowsTheCurrentLanguageAtOnce) {
    service->Change(Language::Turkish);
    Label* label = MakeLabel("Old");
    Step();
    // Replaces the entries made by MakeLabel. No frame or language change follows, so the new text
    // has to be written within the call itself.
    label->GetEntity().GetComponent<LocalizationText>()->SetLocalization(
        {Translation(Language::English, "Money"), Translation(Language::Turkish, "Para")});
    EXPECT_EQ(label->Text(), "Para");
}

TEST_F(Localization, ADestroyedLabelStopsFollowing) {
    Label* label = MakeLabel("Gone");
    Step();
    // Read after the label's first frame, when its subscription is in place, so that losing it
    // shows as exactly one less.
    const int before = service->OnChangeLanguage.Count();
    engine::Destroy(&label->GetEntity());
    // The step lets the destruction finish before the listeners are counted again.
    Step();
    EXPECT_EQ(service->OnChangeLanguage.Count(), before - 1);
    service->Change(Language::Russian);  // must not reach freed memory (the sanitizer build checks)
}

TEST_F(Localization, ALanguageButtonPressedByAPlayerSwitchesEveryLabel) {
    auto* events = world->CreateEntity("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Entity* canvas = world->CreateEntity("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Entity* flag = world->CreateEntity("Russian", canvas);
    auto* rect = flag->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({120, 80});
    flag->AddComponent<engine::Image>();
    auto* button = flag->AddComponent<engine::Button>();
    auto* language = flag->AddComponent<LocalizationButton>();
    language->_language = Language::Russian;
    // The component listens to the button it is given here, so both this reference and the
    // language have to be set before the frame below.
    language->_languageButton = button;
    language->Construct(service);
    Label* label = MakeLabel("Play");
    Step();

    const glm::vec2 centre = rect->ScreenRect()->Center();
    // Down and up with the same pointer at the same point make one click. No step follows, so the
    // service, the record and the label must all be up to date when PointerUp returns.
    events->PointerDown(0, centre);
    events->PointerUp(0, centre);
    EXPECT_EQ(service->Current(), Language::Russian);
    EXPECT_EQ(progress->settings.language, Language::Russian);
    EXPECT_EQ(label->Text(), "Play ru");
}

TEST_F(Localization, WithoutConstructLabelsAndButtonsUseTheRunningRootsService) {
    // The scenes are registered with empty builders, so they add nothing of their own to what the
    // test creates.
    for (const char* name : {"Boot", "Menu", "House"}) world->RegisterScene(name, [](engine::Scene&) {});
    world->SetBuildList({"Boot"});
    // 3 is Spanish. It has to be in the store before the root is created, since the root's service
    // takes its language from the save.
    store->SetString(SaveLoad::Key, R"({"settings":{"language":3}})");
    auto* root = world->CreateEntity("EntryPoint")->AddComponent<EntryPoint>();
    Steps(2);
    ASSERT_NE(root->LocalizationService(), nullptr);
    engine::Entity* e = world->CreateEntity("Title");
    // Keeps the title alive if a scene is loaded while the test is running.
    engine::DontDestroyOnLoad(e);
    auto* label = e->AddComponent<Label>();
    auto* text = e->AddComponent<LocalizationText>();
    text->_translations = {Translation(Language::English, "Hide"),
                           Translation(Language::Spanish, "Escóndete"),
                           Translation(Language::French, "Cache-toi")};
    auto* button = e->AddComponent<engine::Button>();
    auto* french = e->AddComponent<LocalizationButton>();
    french->_language = Language::French;
    french->_languageButton = button;
    // Neither component was given a service through Construct, so they have to find the root's by
    // themselves in this frame.
    Step();
    // Spanish rather than the English default shows that the label reached the service holding the
    // stored choice.
    EXPECT_EQ(label->Text(), "Escóndete");
    // Calls the handler directly, since there is no canvas or event system here to deliver a
    // press.
    french->ChangeLanguage();
    EXPECT_EQ(root->LocalizationService()->Current(), Language::French);
    EXPECT_EQ(root->Progress().settings.language, Language::French);
    EXPECT_EQ(label->Text(), "Cache-toi");
}

}  // namespace
