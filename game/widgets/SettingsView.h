#pragma once
// The settings panel of the menu, the level HUD and the online pause view: music volume,
// sound-effect volume, music track and look sensitivity.
//
// Construct shows the saved values (without replaying them to anyone) and wires the widgets: the
// volumes and the track go at once to the sound service, the sensitivity to the OnSens listeners.
// Nothing is saved until the panel's component is disabled or destroyed; then Apply writes the four
// values into the saved settings and saves. A panel active when its scene unloads is disabled and
// then destroyed, and so saves twice.
//
// Faults it guards against:
// - OnSens holds its listeners by their owners: once an owner is destroyed its listener is skipped
//   and dropped, never called. The online controls add their controller's setter once per match
//   and never remove it.
// - Apply writes nothing before Construct has shown the saved values, so a panel disabled or
//   unloaded before that never replaces the saved settings with the template's values. A widget
//   that is missing keeps its saved value.
// Construct may be called more than once; each call adds its listeners again.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/widgets/UiDropDown.h"
#include "game/widgets/UiSlider.h"

class SettingsView : public engine::Component {
public:
    // The sensitivity event: every listener names its owner.
    class SensitivityEvent {
    public:
        engine::SubscriptionId Add(const engine::Object& owner, std::function<void(float)> handler) {
            return event_.Add(owner, std::move(handler));
        }
        template <class O>
        engine::SubscriptionId Add(const std::shared_ptr<O>& owner, std::function<void(float)> handler) {
            return event_.Add(owner, std::move(handler));
        }
        void Remove(engine::SubscriptionId id) { event_.Remove(id); }
        // Listeners whose owners live.
        int Count() const { return event_.Count(); }

    private:
        friend class SettingsView;
        engine::Event<float> event_;
    };

    engine::Ref<UiSlider> _music;
    engine::Ref<UiSlider> _sounds;
    engine::Ref<UiSlider> _sensitivity;
    engine::Ref<UiDropDown> _musicDropDown;

    SensitivityEvent OnSens;

    void Construct();
    // Raises OnSens with `value` when anyone listens. The sensitivity slider's listener; the HUDs
    // also call it once after subscribing, with the saved sensitivity.
    void ChangeSensitivity(float value);
    void Apply();

    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    bool constructed_ = false;
};
