#pragma once
// The language the interface is shown in, for the whole run, and the announcement of its changes.
// Created by the composition root once the saved record is loaded; it reads and writes the
// record's settings.language (in memory only: the next save of the record stores it).
#include <memory>

#include "engine/core/Event.h"
#include "game/localization/Language.h"

struct Progress;

class LocalizationService : public std::enable_shared_from_this<LocalizationService> {
public:
    // Starts in the saved language; a stored value outside the enumeration is replaced by English
    // (in the record too) with a warning.
    explicit LocalizationService(std::shared_ptr<::Progress> progress);

    // The service of the running composition root, or empty.
    static std::shared_ptr<LocalizationService> Shared();
    // The service `chosen` names while it lives, else the root's (which `chosen` then keeps).
    static std::shared_ptr<LocalizationService> Resolve(std::weak_ptr<LocalizationService>& chosen);

    Language Current() const { return _current; }
    // Sets the language, writes it into the record and raises OnChangeLanguage, even when the
    // language is already current. A value outside the enumeration is refused with a warning.
    void Change(Language language);

    engine::Event<Language> OnChangeLanguage;

private:
    std::shared_ptr<::Progress> progress_;
    Language _current = Language::English;
};
