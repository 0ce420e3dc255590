// The interface language chosen where a new player looks for it, the menu's settings panel, headless
// from the menu: each language's button is named in its own language and switches every label of
// the game, the platform's advert panel and the achievements screen's names with it; a first start
// speaks the system's language from its first panel on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/localization/Translations.h"
#include "engine/core/Application.h"
#include "engine/input/InputDevices.h"
#include "engine/services/OverlayAdvertService.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Map.h"
#include "game/localization/LocalizationButton.h"
#include "game/localization/LocalizationText.h"
#include "game/menu/Menu.h"
#include "game/menu/PlayView.h"
#include "game/persistence/Progress.h"
#include "game/services/GDPR_Form.h"
#include "game/widgets/SettingsView.h"
#include "support/OfflineGame.h"

using testing_support::OfflineGame;

namespace {

// The click goes through the event system by position, not straight to the button's handler: press
// and release land on the centre of the target's screen rectangle, then one frame passes. The
// target's own entity must carry a RectTransform.
void Click(OfflineGame& game, const engine::Component& target) {
    const glm::vec2 at = target.GetEntity().GetComponent<engine::RectTransform>()->ScreenRect()->Center();
    engine::EventSystem& events = *engine::EventSystem::Current();
    events.PointerDown(engine::PointerEventData::kMousePointerId, at);
    events.PointerUp(engine::PointerEventData::kMousePointerId, at);
    game.Step();
}

// Every localized label of the game that lives now, and whether each shows `language`'s text.
std::vector<std::string> LabelsNotIn(const OfflineGame& game, Language language) {
    std::vector<std::string> wrong;
    for (LocalizationText* text : game.world->FindObjectsOfType<LocalizationText>()) {
        // A component with no label attached shows nothing and is skipped. A label that has no
        // entry for the language adds nothing either, so an empty result means that no mismatch
        // was found, not that every label has a translation.
        if (!text->_text) continue;
        for (const Translation& t : text->_translations)
            if (t.language == language && text->_text->Text() != t.translation)
                wrong.push_back(text->_text->Text() + " (wants " + t.translation + ")");
    }
    return wrong;
}

// Collects the texts of the labels whose topmost ancestor is the named entity, so the name must be
// that of a root entity; a nested or absent panel gives an empty list. The callers compare whole
// lists, so the order in which the world returns the labels counts too.
std::vector<std::string> PanelTexts(const OfflineGame& game, const char* panelName) {
    std::vector<std::string> texts;
    engine::Entity* panel = game.world->FindEntity(panelName);
    if (!panel) return texts;
    for (engine::Label* label : game.world->FindObjectsOfType<engine::Label>())
        if (&label->Transform().Root() == &panel->Transform()) texts.push_back(label->Text());
    return texts;
}

TEST(LanguageChoice, TheSettingsPanelOffersEachLanguageInItsOwnNameAndItSwitchesTheWholeGame) {
    // The same service is handed over twice: the start-up hook attaches it to the world, and the
    // last argument gives it to the game. The test keeps its own share to look at the advert and
    // to close it.
    auto adverts = std::make_shared<engine::OverlayAdvertService>();
    OfflineGame game(
        OfflineGame::kDefaultProgress, 7, [&](engine::World& w) { adverts->Attach(w); }, adverts);
    Menu* menu = game.world->FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    Click(game, *menu->_openSettingsButton);
    ASSERT_TRUE(menu->_settings->GetEntity().ActiveSelf());

    // One button per language on the settings panel, named in that language.
    const std::vector<std::pair<Language, std::string>> names = {
        {Language::English, "English"}, {Language::Russian, "Русский"},      {Language::Turkish, "Türkçe"},
        {Language::Spanish, "Español"}, {Language::Portuguese, "Português"}, {Language::French, "Français"}};
    std::vector<LocalizationButton*> buttons;
    // Only direct children of the settings panel count.
    for (LocalizationButton* b : game.world->FindObjectsOfType<LocalizationButton>())
        if (b->GetEntity().Transform().Parent() == &menu->_settings->Transform()) buttons.push_back(b);
    // Six buttons, and a match for each of the six languages below, together rule out a language
    // with two buttons.
    ASSERT_EQ(buttons.size(), names.size());
    for (const auto& [language, name] : names) {
        SCOPED_TRACE(name);
        LocalizationButton* button = nullptr;
        for (LocalizationButton* b : buttons)
            if (b->_language == language) button = b;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetEntity().GetComponentInChildren<engine::Label>()->Text(), name);
        Click(game, *button->_languageButton);
        EXPECT_EQ(game.root->Progress().settings.language, language);
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the labels that are wrong.
        EXPECT_EQ(LabelsNotIn(game, language), std::vector<std::string>{});
    }

    // Russian, then the achievements screen and an advert over the level in it.
    for (LocalizationButton* b : buttons)
        if (b->_language == Language::Russian) Click(game, *b->_languageButton);
    Click(game, *menu->_closeSettingsButton);
    Click(game, *menu->_achivButton);
    // The count is asserted first because front and back need a list that is not empty.
    ASSERT_EQ(game.services.games->names.size(), 11u);
    EXPECT_EQ(game.services.games->names.front().name, "Первая игра");
    EXPECT_EQ(game.services.games->names.back().name, "Легенда");

    // These two calls run the handlers directly with no frame between them, so the advert must
    // already be showing when the play button's handlers return.
    menu->_playHideButton->onClick.Invoke();
    menu->_playView->_playButton->onClick.Invoke();
    ASSERT_TRUE(adverts->IsShowingAdvert());
    const std::vector<std::string> advert = PanelTexts(game, "Advert");
    EXPECT_EQ(advert, (std::vector<std::string>{"Реклама", "Nibbet благодарит вас за игру!", "Закрыть"}));
    auto shownLocalized = [&] { return game.world->FindObjectsOfType<LocalizationText>().size(); };
    // The level is awaited before the test presses the advert's button.
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.world->ActiveSceneName() == "House" && Map::Instance() && game.PlayerCharacter(); },
        30));
    adverts->PressAdvertButton();
    // The condition is never true, so this simply runs the game for the full second.
    game.RunUntil([] { return false; }, 1.0);

    // The level's pause panel.
    engine::Keyboard& keys = engine::InputDevices::Of(*game.world).GetKeyboard();
    keys.SetKey(engine::Key::Escape, true);
    game.Step();
    keys.SetKey(engine::Key::Escape, false);
    game.Step();
    game.Step();
    ASSERT_EQ(game.world->TimeScale(), 0.0f) << "Escape did not pause the level";
    // Without any localized label the next check would pass having compared nothing.
    EXPECT_GT(shownLocalized(), 0u);
    EXPECT_EQ(LabelsNotIn(game, Language::Russian), std::vector<std::string>{});
}

}  // namespace

TEST(LanguageChoice, AFirstStartAsksTheConsentQuestionInTheSystemsLanguage) {
    // The language and the missing consent answer are set in the hook because the game has already
    // started up by the time the constructor returns. The empty record holds no language of its
    // own.
    OfflineGame game("{}", 7, [](engine::World&) {
        static_cast<engine::FakeApplicationServices&>(engine::Application::Services()).systemLanguage =
            engine::SystemLanguage::Turkish;
        engine::Preferences::Store().DeleteKey(GDPR_Form::ConsentKey);
    });
    EXPECT_EQ(game.root->Progress().settings.language, Language::Turkish);
    EXPECT_EQ(PanelTexts(game, "Consent"),
              (std::vector<std::string>{"Reklamlar", "Size özel seçilmiş reklamlar gösterebilir miyiz?",
                                        "Evet", "Hayır"}));
}
