/*
 * Keeps the current language and the record's setting equal, and tells subscribers about each
 * accepted change. Components hold the service weakly and reach it through Resolve, which falls
 * back to the composition root.
 */
#include "game/localization/LocalizationService.h"

#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/Progress.h"

LocalizationService::LocalizationService(std::shared_ptr<::Progress> progress)
    : progress_(std::move(progress)) {
    Language saved = progress_->settings.language;
    if (!IsKnownLanguage(saved)) {
        engine::Log::Warning(engine::Str("LocalizationService: saved language ", static_cast<int>(saved),
                                         " is unknown; showing English"));
        saved = Language::English;
        progress_->settings.language = saved;
    }
    _current = saved;
}

std::shared_ptr<LocalizationService> LocalizationService::Shared() {
    EntryPoint* root = EntryPoint::Instance();
    LocalizationService* service = root ? root->LocalizationService() : nullptr;
    // For a service that no shared_ptr owns, this gives null instead of throwing, as
    // shared_from_this would.
    return service ? service->weak_from_this().lock() : nullptr;
}

std::shared_ptr<LocalizationService> LocalizationService::Resolve(
    std::weak_ptr<LocalizationService>& chosen) {
    std::shared_ptr<LocalizationService> service = chosen.lock();
    if (!service) {
        service = Shared();
        // With no root service this stores an empty reference, so the next call looks again.
        chosen = service;
    }
    return service;
}

void LocalizationService::Change(Language language) {
    if (!IsKnownLanguage(language)) {
        engine::Log::Warning(engine::Str("LocalizationService: language ", static_cast<int>(language),
                                         " is unknown; ignored"));
        return;
    }
    // Both copies are written before the event, so a listener that reads Current() or the record
    // already sees the new language.
    _current = language;
    progress_->settings.language = language;
    OnChangeLanguage.Raise(language);
}
