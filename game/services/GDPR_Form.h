#pragma once
// The consent step for personalised adverts: asked once, on the first start, in a panel; the
// answer is kept under its own key of the preferences store (not in the progress record) and
// handed to the advert service at every start.
#include "engine/core/Component.h"
#include "engine/core/PerWorld.h"
#include "engine/services/OverlayPanel.h"

class GDPR_Form : public engine::Component {
public:
    static constexpr const char* ConsentKey = "AdConsent";
    static inline engine::PerWorld<bool> isConsentObtained{[](engine::World&) { return true; }};

    void Construct() { ShowForm(); }
    // Hands a stored answer over, or opens the panel; then saves the progress record.
    void ShowForm();
    bool IsOpen() const { return panel_.IsOpen(); }
    // The player's answer (the panel's buttons call it).
    void Answer(bool granted);

    void OnDestroyed() override { panel_.Close(); }

private:
    engine::OverlayPanel panel_;
};
