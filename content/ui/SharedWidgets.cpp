/*
 * Assembles three compound widgets out of UiKit pieces. Each builder makes the visible controls,
 * adds the game component that drives them to the same entity, and fills that component's pointers
 * before returning a reference to it. The entities belong to the world under the given parent, so
 * callers place and show them but don't own them.
 */
#include "content/ui/SharedWidgets.h"

#include <string>
#include <vector>

#include "content/audio/GameSounds.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/widgets/MultyplySlider.h"
#include "game/widgets/NoThanksButton.h"
#include "game/widgets/SettingsView.h"
#include "game/widgets/UiDropDown.h"
#include "game/widgets/UiSlider.h"

namespace SharedWidgets {
namespace {

// The label and the slider share one y, so a row is moved by that single number. The label spans
// -300 to -40 and the slider -20 to 300 across the panel.
UiSlider* Row(engine::World& world, engine::Entity* panel, const char* name, const char* key, float y) {
    UiKit::Text(world, panel, std::string(name) + " Label", {-170, y}, {260, 50}, "", 30, key);
    engine::Slider& slider = UiKit::HorizontalSlider(world, panel, name, {140, y}, {320, 36}, 0.0f, 1.0f);
    auto* wrapper = slider.GetEntity().AddComponent<UiSlider>();
    wrapper->_slider = &slider;
    return wrapper;
}

// The names are numbers counted from 1, so three tracks give "1", "2" and "3" while the entry at
// index 0 stands for the first track. An empty track list gives an empty dropdown.
std::vector<std::string> TrackNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < MusicTracks().size(); ++i) names.push_back(std::to_string(i + 1));
    return names;
}

}  // namespace

// The rows are 80 apart, and the track row continues that step at -140.
SettingsView& BuildSettingsPanel(engine::World& world, engine::Entity* parent, glm::vec2 at) {
    engine::Image& panel = UiKit::Panel(world, parent, "Settings", at, {720, 520});
    engine::Entity* root = &panel.GetEntity();
    UiKit::Text(world, root, "Title", {0, 200}, {600, 70}, "", 44, "Settings");
    auto* view = root->AddComponent<SettingsView>();
    view->_music = Row(world, root, "Music", "Music", 100);
    view->_sounds = Row(world, root, "Sounds", "Sounds", 20);
    view->_sensitivity = Row(world, root, "Sensitivity", "Sensitivity", -60);
    UiKit::Text(world, root, "Track Label", {-170, -140}, {260, 50}, "", 30, "MusicTrack");
    engine::Dropdown& tracks =
        UiKit::TextDropdown(world, root, "Track", {140, -140}, {320, 56}, TrackNames());
    auto* track = tracks.GetEntity().AddComponent<UiDropDown>();
    track->_dropdown = &tracks;
    view->_musicDropDown = track;
    return *view;
}

MultyplySlider& BuildMultiplierSlider(engine::World& world, engine::Entity* parent, glm::vec2 at,
                                      glm::vec2 size) {
    engine::Slider& slider = UiKit::HorizontalSlider(world, parent, "Multiplier", at, size, -kSwing, kSwing);
    slider.SetInteractable(false);  // it swings by itself; the claim button stops it
    // Centres the handle, matching the curve's first key, without telling listeners about a value
    // nobody chose.
    slider.SetValueWithoutNotify(0.0f);
    engine::Entity& e = slider.GetEntity();

    // With a swing of 3 over 2 seconds the keys are 0 at 0 s, 3 at 0.5 s, -3 at 1.5 s and 0 at 2
    // s. The looping clip ends where it starts, so the handle doesn't jump at the seam.
    auto swing = std::make_shared<engine::AnimationClip>("Swing", kSwingSeconds, true);
    swing->AddCurve(engine::CurveBinding::Drive<engine::Slider>(
        "",
        engine::AnimationCurve(
            {{0, 0}, {kSwingSeconds / 4, kSwing}, {3 * kSwingSeconds / 4, -kSwing}, {kSwingSeconds, 0}}),
        [](engine::Slider& s, float v) { s.SetValue(v); }));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Swing", swing);
    auto* animator = e.AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(controller);
    animator->SetEnabled(false);  // Construct starts it

    auto* multiplier = e.AddComponent<MultyplySlider>();
    multiplier->_slider = &slider;
    multiplier->_animator = animator;
    return *multiplier;
}

NoThanksButton& BuildNoThanksButton(engine::World& world, engine::Entity* parent, glm::vec2 at,
                                    glm::vec2 size) {
    engine::Button& button =
        UiKit::TextButton(world, parent, "No Thanks", at, size, "NoThanks", UiKit::kTrack);
    // Its label is off while it is locked, so its box stays out of sight too until it can be pressed.
    engine::ColorBlock colors = button.Colors();
    // The remaining disabled colour is kept; only its alpha goes to zero.
    colors.disabledColor.a = 0.0f;
    button.SetColors(colors);
    // Wired while inactive, so its first showing already locks the button.
    engine::Entity& e = button.GetEntity();
    // The entity's own flag is saved and put back, so a button that was inactive to begin with
    // isn't switched on by the wiring.
    const bool active = e.ActiveSelf();
    e.SetActive(false);
    auto* decline = e.AddComponent<NoThanksButton>();
    decline->_button = &button;
    decline->_text = UiKit::ButtonText(button);
    e.SetActive(active);
    return *decline;
}

}  // namespace SharedWidgets
