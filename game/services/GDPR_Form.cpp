#include "game/services/GDPR_Form.h"

#include <array>

#include "engine/services/PlatformServices.h"
#include "engine/storage/Preferences.h"
#include "game/core/EntryPoint.h"
#include "game/localization/LocalizationService.h"
#include "game/persistence/SaveLoad.h"

namespace {
struct ConsentTexts {
    const char* title;
    const char* body;
    const char* yes;
    const char* no;
};
// English, Russian, Turkish, Spanish, Portuguese, French.
constexpr std::array<ConsentTexts, 6> kTexts = {{
    {"Adverts", "May we show you adverts chosen for you?", "Yes", "No"},
    {"Реклама", "Можно показывать вам рекламу, подобранную для вас?", "Да", "Нет"},
    {"Reklamlar", "Size özel seçilmiş reklamlar gösterebilir miyiz?", "Evet", "Hayır"},
    {"Anuncios", "¿Podemos mostrarte anuncios elegidos para ti?", "Sí", "No"},
    {"Anúncios", "Podemos mostrar anúncios escolhidos para você?", "Sim", "Não"},
    {"Publicités", "Pouvons-nous vous montrer des publicités choisies pour vous ?", "Oui", "Non"},
}};

void SaveRecord() {
    if (auto* root = EntryPoint::Instance()) root->SaveLoad().SaveProgress();
}
}  // namespace

void GDPR_Form::ShowForm() {
    auto& store = engine::Preferences::Store();
    if (store.HasKey(ConsentKey)) {
        isConsentObtained = store.GetInt(ConsentKey, 0) == 1;
        engine::PlatformServices::Adverts().SetConsent(isConsentObtained);
        SaveRecord();
        return;
    }
    if (panel_.IsOpen()) return;
    auto language = LocalizationService::Shared();
    const int index = language ? static_cast<int>(language->Current()) : 0;
    const ConsentTexts& t = kTexts[index >= 0 && index < 6 ? index : 0];
    panel_ = engine::OverlayPanel::Build(GetWorld(), "Consent", engine::PanelPlace::Center, t.yes, t.no);
    panel_.title->SetText(t.title);
    panel_.body->SetText(t.body);
    panel_.button->onClick.AddListener(*this, [this] { Answer(true); });
    panel_.secondButton->onClick.AddListener(*this, [this] { Answer(false); });
    SaveRecord();
}

void GDPR_Form::Answer(bool granted) {
    auto& store = engine::Preferences::Store();
    store.SetInt(ConsentKey, granted ? 1 : 0);
    store.Save();
    isConsentObtained = granted;
    engine::PlatformServices::Adverts().SetConsent(granted);
    panel_.Close();
}
