/*
 * Ties a button's click to a language change, looking the service up at each click, so the button
 * can be wired before a service exists.
 */
#include "game/localization/LocalizationButton.h"

#include "engine/core/Log.h"
#include "game/localization/LocalizationService.h"

// Only a weak reference is kept; once that service is gone, Resolve falls back to the root's.
void LocalizationButton::Construct(std::shared_ptr<LocalizationService> service) { service_ = service; }

void LocalizationButton::ChangeLanguage() {
    std::shared_ptr<LocalizationService> service = LocalizationService::Resolve(service_);
    if (!service) {
        engine::Log::Warning(engine::Str("LocalizationButton '", Name(), "': no localization service"));
        return;
    }
    service->Change(_language);
}

void LocalizationButton::OnFirstFrame() {
    if (!_languageButton) {
        engine::Log::Warning(engine::Str("LocalizationButton '", Name(), "': no button set"));
        return;
    }
    _languageButton->onClick.AddListener(*this, [this] { ChangeLanguage(); });
}
