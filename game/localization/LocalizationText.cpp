/*
 * Writes the entry for the current language into the label, first at the first frame and then on
 * each change the service announces. Both paths, and SetLocalization, go through Translate.
 */
#include "game/localization/LocalizationText.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/localization/LocalizationService.h"

void LocalizationText::Construct(std::shared_ptr<LocalizationService> service) { service_ = service; }

void LocalizationText::Translate(Language language) {
    if (!_text) _text = GetEntity().GetComponent<engine::Label>();
    if (!_text) {
        engine::Log::Warning(engine::Str("LocalizationText '", Name(), "': no text label to write"));
        return;
    }
    // With duplicate entries for a language, the first one wins.
    auto of = [&](Language l) {
        return std::find_if(_translations.begin(), _translations.end(),
                            [l](const Translation& t) { return t.language == l; });
    };
    auto entry = of(language);
    if (entry == _translations.end()) {
        engine::Log::Warning(engine::Str("LocalizationText '", Name(), "': no text for language ",
                                         static_cast<int>(language), "; showing English"));
        // With entries for English and Russian only, a request for French writes the English text;
        // without an English entry the label keeps what it showed.
        entry = of(Language::English);
        if (entry == _translations.end()) return;
    }
    _text->SetText(entry->translation);
}

void LocalizationText::SetLocalization(std::vector<Translation> translations) {
    _translations = std::move(translations);
    // Without a service the new entries are only stored, and the label changes at the next
    // Translate.
    if (auto service = LocalizationService::Resolve(service_)) Translate(service->Current());
}

void LocalizationText::OnFirstFrame() {
    std::shared_ptr<LocalizationService> service = LocalizationService::Resolve(service_);
    if (!service) {
        engine::Log::Warning(engine::Str("LocalizationText '", Name(), "': no localization service"));
        return;
    }
    Translate(service->Current());
    // The event reports later changes only, hence the direct Translate before it. The callback
    // captures this, so the subscription must end with the component.
    subscription_ = service->OnChangeLanguage.Subscribe([this](Language language) { Translate(language); });
}

void LocalizationText::OnDestroyed() { subscription_.Reset(); }
