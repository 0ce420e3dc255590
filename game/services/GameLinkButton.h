#pragma once
// One other-games button: its label follows the language, a click opens its store link.
// While hidden it does not listen to language changes; shown again, it listens again and shows the
// current language, so a change made meanwhile is not missed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/Language.h"
#include "game/services/OtherGame.h"

class LocalizationService;

class GameLinkButton : public engine::Component {
public:
    engine::Ref<engine::Label> _label;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Button> _button;

    void Construct(const OtherGame& otherGame);
    void Translate(Language language);
    void OpenUrl();

    void OnActivate() override;
    void OnDeactivate() override { languageChange_.Reset(); }

private:
    void Listen();
    OtherGame _otherGame;
    std::weak_ptr<LocalizationService> _localizationService;
    engine::Subscription languageChange_;
    bool constructed_ = false;
};
