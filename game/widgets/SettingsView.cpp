/*
 * Carries four settings between the saved progress and the panel's widgets. Construct reads them
 * and binds the live changes; Apply reads the widgets back and saves, on disabling as well as on
 * destruction.
 */
#include "game/widgets/SettingsView.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"

namespace {
// Gives the widget only when both the wrapper and the control inside it exist; otherwise it logs,
// and the caller skips that setting while the others still work.
template <class Widget>
Widget* Present(const engine::Ref<Widget>& widget, const char* role) {
    if (widget && widget->HasWidget()) return widget.Get();
    engine::Log::Warning(engine::Str("SettingsView: no ", role, " widget; its saved value stays as it is"));
    return nullptr;
}
}  // namespace

void SettingsView::Construct() {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) {
        engine::Log::Error("SettingsView: no composition root; the panel shows nothing");
        return;
    }
    const Settings& settings = root->Progress().settings;
    // Each callback keeps its own copy of this reference and tests it at every change, so a sound
    // service that has gone by then is skipped.
    const engine::Ref<AudioPooler> audio = root->AudioPooler();
    if (!audio) engine::Log::Warning("SettingsView: no sound service; volume and track changes go nowhere");

    if (UiSlider* music = Present(_music, "music"))
        music->Construct(
            [audio](float v) {
                if (audio) audio->ChangeMusicVolume(v);
            },
            settings.music);
    if (UiSlider* sounds = Present(_sounds, "sounds"))
        sounds->Construct(
            [audio](float v) {
                if (audio) audio->ChangeSoundsVolume(v);
            },
            settings.sounds);
    if (UiDropDown* track = Present(_musicDropDown, "music track"))
        track->Construct(
            [audio](int index) {
                if (audio) audio->ChangeMusicTrack(index);
            },
            settings.trackNumber);
    const Configs& configs = root->Configs();
    const bool mobile = root->IsMobile();
    if (UiSlider* sensitivity = Present(_sensitivity, "sensitivity")) {
        // The slider may outlive this panel and still hold the callback; the reference then tests
        // false, where a plain `this` would dangle.
        const engine::Ref<SettingsView> self = this;
        sensitivity->Construct(
            [self](float v) {
                if (self) self->ChangeSensitivity(v);
            },
            settings.sensitivity, mobile ? configs.mobileMinSens : configs.desktopMinSens,
            mobile ? configs.mobileMaxSens : configs.desktopMaxSens);
    }
    // Set even when some widgets are missing, since Apply checks each one itself; without a
    // composition root it is not reached, and Apply then does nothing.
    constructed_ = true;
}

void SettingsView::ChangeSensitivity(float value) {
    if (OnSens.Count() > 0) OnSens.event_.Raise(value);
}

void SettingsView::Apply() {
    if (!constructed_) return;
    // Looked up again rather than kept from Construct, because the root may be gone by the time
    // the panel is torn down.
    EntryPoint* root = EntryPoint::Instance();
    if (!root) {
        engine::Log::Warning("SettingsView: no composition root to save the settings to");
        return;
    }
    Settings& settings = root->Progress().settings;
    // HasWidget matters because Value gives 0 without a control: a saved volume of 0.8 would be
    // overwritten with 0.
    if (_music && _music->HasWidget()) settings.music = _music->Value();
    if (_sounds && _sounds->HasWidget()) settings.sounds = _sounds->Value();
    if (_sensitivity && _sensitivity->HasWidget()) settings.sensitivity = _sensitivity->Value();
    if (_musicDropDown && _musicDropDown->HasWidget()) settings.trackNumber = _musicDropDown->Value();
    root->SaveLoad().SaveProgress();
}

void SettingsView::OnDeactivate() { Apply(); }
void SettingsView::OnDestroyed() { Apply(); }
