/*
 * Binds one store entry to a label, an icon and a button. Construct stores the entry before it
 * starts listening, because Listen translates the label at once from the stored names.
 */
#include "game/services/GameLinkButton.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "game/localization/LocalizationService.h"

void GameLinkButton::Construct(const OtherGame& otherGame) {
    _otherGame = otherGame;
    _localizationService = LocalizationService::Shared();
    constructed_ = true;
    Listen();
    if (auto* icon = _icon.Get()) icon->SetSprite(_otherGame.icon);
    if (auto* button = _button.Get()) button->onClick.AddListener(*this, [this] { OpenUrl(); });
    Transform().SetLocalPosition(glm::vec3(0.0f));
    Transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Transform().SetLocalScale(glm::vec3(1.0f));
}

void GameLinkButton::Listen() {
    auto service = LocalizationService::Resolve(_localizationService);
    // Without a service the label keeps its text and no subscription is made, so the next
    // activation tries again.
    if (!service) return;
    Translate(service->Current());
    languageChange_ = service->OnChangeLanguage.Subscribe([this](Language l) { Translate(l); });
}

void GameLinkButton::OnActivate() {
    // Before Construct there are no names to show, and an active subscription must not be doubled.
    if (constructed_ && !languageChange_.Active()) Listen();
}

void GameLinkButton::Translate(Language language) {
    if (auto* label = _label.Get())
        label->SetText(language == Language::Russian ? _otherGame.ruName : _otherGame.otherName);
}

void GameLinkButton::OpenUrl() { engine::Application::Services().OpenUrl(_otherGame.url); }
