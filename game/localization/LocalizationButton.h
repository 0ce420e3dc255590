#pragma once
// On a button: switches the interface to its language when clicked.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/localization/Language.h"

class LocalizationService;

class LocalizationButton : public engine::Component {
public:
    Language _language = Language::English;
    engine::Ref<engine::Button> _languageButton;

    // The service to switch; without a call, the composition root's service.
    void Construct(std::shared_ptr<LocalizationService> service);

    void ChangeLanguage();

    void OnFirstFrame() override;

private:
    std::weak_ptr<LocalizationService> service_;
};
