/*
 * Settles advert consent: a stored answer goes straight to the advert service, otherwise a
 * two-button panel opens and Answer stores the choice, hands it over and closes the panel. The
 * per-world flag reads true until an answer replaces it.
 */
#include "game/services/GDPR_Form.h"

#include "engine/services/PlatformServices.h"
#include "engine/storage/Preferences.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/SaveLoad.h"

namespace {
void SaveRecord() {
    if (auto* root = EntryPoint::Instance()) root->SaveLoad().SaveProgress();
}
}  // namespace

void GDPR_Form::ShowForm() {
    auto& store = engine::Preferences::Store();
    // The key's presence decides, not its value: a stored 0 is a refusal already given and must
    // not bring the question back.
    if (store.HasKey(ConsentKey)) {
        *isConsentObtained = store.GetInt(ConsentKey, 0) == 1;
        engine::PlatformServices::Adverts().SetConsent(*isConsentObtained);
        SaveRecord();
        return;
    }
    // A repeated call must not build a second panel over the open question.
    if (panel_.IsOpen()) return;
    using engine::PanelText;
    panel_ = engine::OverlayPanel::Build(GetWorld(), "Consent", engine::PanelPlace::Center,
                                         PanelText("Consent.Yes", "Yes"), PanelText("Consent.No", "No"));
    panel_.title->SetText(PanelText("Consent.Title", "Adverts"));
    panel_.body->SetText(PanelText("Consent.Question", "May we show you adverts chosen for you?"));
    panel_.button->onClick.AddListener(*this, [this] { Answer(true); });
    panel_.secondButton->onClick.AddListener(*this, [this] { Answer(false); });
    SaveRecord();
}

void GDPR_Form::Answer(bool granted) {
    auto& store = engine::Preferences::Store();
    store.SetInt(ConsentKey, granted ? 1 : 0);
    store.Save();
    *isConsentObtained = granted;
    engine::PlatformServices::Adverts().SetConsent(granted);
    panel_.Close();
}
