#pragma once
// Placed beside a text label: holds the label's text in every language and keeps the label in the
// current language, from its first frame until it is destroyed.
//
// A language without an entry shows the English entry instead, with a warning; an entry whose text
// was never filled in shows an empty label.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/localization/Translation.h"

class LocalizationService;

class LocalizationText : public engine::Component {
public:
    engine::Ref<engine::Label> _text;  // the label on the same object when not set
    std::vector<Translation> _translations;

    // The service to follow; without a call, the composition root's service at the first frame.
    void Construct(std::shared_ptr<LocalizationService> service);

    void Translate(Language language);
    // Replaces the translations and shows the current language at once.
    void SetLocalization(std::vector<Translation> translations);

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    std::weak_ptr<LocalizationService> service_;
    engine::Subscription subscription_;
};
