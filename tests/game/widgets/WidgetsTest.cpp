// The settings panel and the shared result-screen widgets against a running composition root.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "game/widgets/NoThanksButton.h"
#include "game/widgets/PanelShade.h"
#include "game/widgets/SettingsView.h"
#include "game/widgets/UiDropDown.h"
#include "game/widgets/UiSlider.h"
#include "support/GameFixture.h"

namespace {

// Runs the settings view against a real EntryPoint, mixer and store. SetUp starts the game on a
// known save; BuildPanel then makes the widgets but leaves Construct to the test, so each test can
// change the save or the configuration first.
class SettingsPanel : public testing_support::GameFixture {
protected:
    EntryPoint* root = nullptr;
    // Shared with the audio pooler, so a test can read here what a slider did to the volume.
    std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>("Game");
    SettingsView* view = nullptr;
    engine::Slider* music = nullptr;
    engine::Slider* sounds = nullptr;
    engine::Slider* sensitivity = nullptr;
    engine::Dropdown* track = nullptr;

    void SetUp() override {
        // The scene builders are empty, so loading a scene adds nothing to what the fixture makes.
        for (const char* name : {"Boot", "Menu", "House"}) world->RegisterScene(name, [](engine::Scene&) {});
        world->SetBuildList({"Boot"});
        // The tests dereference what GetFloat returns, which needs the parameter to be exposed
        // first.
        for (const char* p : {"musicVolume", "soundsVolume"}) mixer->ExposeVolume(p, mixer->Master());
        // Written before EntryPoint is created, so that start-up loads these values. They are what
        // the tests expect to see on opening.
        store->SetString("Progress",
                         R"({"settings":{"music":0.25,"sounds":0.5,"sensitivity":2.0,"trackNumber":1}})");
        root = world->CreateEntity("EntryPoint")->AddComponent<EntryPoint>();
        auto* pooler = world->CreateEntity("Audio", &root->GetEntity())->AddComponent<AudioPooler>();
        pooler->gameAudioMixer = mixer;
        // Assigned before the first step, so the pooler and its mixer are in place when start-up
        // runs.
        root->_audioPooler = pooler;
        Steps(2);
    }

    // Makes the widget and its wrapper on one entity, links them, and puts the wrapper in the
    // view's slot. Wrapper is deduced from the slot, so callers name only the widget type.
    template <class Widget, class Wrapper>
    Widget* Add(engine::Entity* panel, const char* name, engine::Ref<Wrapper>& slot) {
        engine::Entity* e = world->CreateEntity(name, panel);
        Widget* widget = e->template AddComponent<Widget>();
        Wrapper* wrapper = e->template AddComponent<Wrapper>();
        // Has to be if constexpr: the branch not taken names a field that the other wrapper type
        // need not have, and would not compile as a plain if.
        if constexpr (std::is_same_v<Wrapper, UiSlider>)
            wrapper->_slider = widget;
        else
            wrapper->_dropdown = widget;
        slot = wrapper;
        return widget;
    }

    void BuildPanel() {
        engine::Entity* panel = world->CreateEntity("Settings");
        view = panel->AddComponent<SettingsView>();
        music = Add<engine::Slider>(panel, "Music", view->_music);
        sounds = Add<engine::Slider>(panel, "Sounds", view->_sounds);
        sensitivity = Add<engine::Slider>(panel, "Sensitivity", view->_sensitivity);
        track = Add<engine::Dropdown>(panel, "Track", view->_musicDropDown);
        // Three options make 2 the highest valid index, which the clamping test relies on.
        track->SetOptions({"1", "2", "3"});
        Step();
    }

    // Parses the store and not the progress in memory, so a change that was never saved does not
    // show up here.
    nlohmann::json SavedSettings() const {
        return nlohmann::json::parse(store->GetString("Progress"))["settings"];
    }
};

TEST_F(SettingsPanel, OpensOnTheSavedValuesWithoutReplayingThemAndSavesOnceWhenClosed) {
    BuildPanel();
    mixer->SetFloat("musicVolume", 5.0f);  // a marker: showing the saved value must not touch it
    const int saves = store->SaveCount();
    std::vector<float> heard;
    // Added before Construct, so that an event raised while the saved values are being shown would
    // be caught.
    view->OnSens.Add(*root, [&](float v) { heard.push_back(v); });
    view->Construct();

    EXPECT_FLOAT_EQ(music->Value(), 0.25f);
    EXPECT_FLOAT_EQ(sounds->Value(), 0.5f);
    EXPECT_FLOAT_EQ(sensitivity->Value(), 2.0f);
    EXPECT_EQ(track->Value(), 1);
    EXPECT_FLOAT_EQ(sensitivity->MinValue(), root->Configs().desktopMinSens);
    EXPECT_FLOAT_EQ(sensitivity->MaxValue(), root->Configs().desktopMaxSens);
    EXPECT_FLOAT_EQ(*mixer->GetFloat("musicVolume"), 5.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(store->SaveCount(), saves);

    // Changes go out at once; nothing is saved until the panel closes.
    music->SetValue(1.0f);
    // Full slider gives 0.0 on the mixer, replacing the 5.0 marker, which shows that the listener
    // is connected.
    EXPECT_FLOAT_EQ(*mixer->GetFloat("musicVolume"), 0.0f);
    sensitivity->SetValue(2.5f);
    EXPECT_EQ(heard, std::vector<float>{2.5f});
    track->SetValue(2);
    EXPECT_EQ(store->SaveCount(), saves);

    view->GetEntity().SetActive(false);
    // Three widgets were changed, but closing writes the store once.
    EXPECT_EQ(store->SaveCount(), saves + 1);
    const auto saved = SavedSettings();
    EXPECT_FLOAT_EQ(saved["music"].get<float>(), 1.0f);
    // Sounds was never moved, so the save must carry its old value along.
    EXPECT_FLOAT_EQ(saved["sounds"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(saved["sensitivity"].get<float>(), 2.5f);
    EXPECT_EQ(saved["trackNumber"].get<int>(), 2);
}

TEST_F(SettingsPanel, SavedValuesOutsideTheRangesAreClampedOnOpening) {
    store->SetString("Progress",
                     R"({"settings":{"music":7.0,"sounds":-1.0,"sensitivity":99.0,"trackNumber":9}})");
    // Start-up has already loaded the first save, so the new text must be loaded and set as the
    // current progress by hand.
    root->SaveLoad().SetProgress(root->SaveLoad().LoadProgress());
    BuildPanel();
    // Set before Construct, which chooses the sensitivity range: the saved 99 must end at the
    // mobile maximum, not the desktop one.
    root->Configs().isMobile = true;
    view->Construct();
    EXPECT_FLOAT_EQ(music->Value(), 1.0f);
    EXPECT_FLOAT_EQ(sounds->Value(), 0.0f);
    EXPECT_FLOAT_EQ(sensitivity->Value(), root->Configs().mobileMaxSens);
    EXPECT_EQ(track->Value(), 2);  // the last track
}

TEST_F(SettingsPanel, ASecondConstructAddsListenersAgainAndADestroyedListenerIsSkipped) {
    BuildPanel();
    view->Construct();
    view->Construct();
    int music_changes = 0;
    // Counts how often the slider itself reports a change. However many listeners Construct added,
    // one SetValue must call this one once.
    music->onValueChanged.AddListener([&](float) { ++music_changes; });
    std::vector<std::string> heard;
    engine::Entity* gone = world->CreateEntity("Old controller");
    engine::Entity* kept = world->CreateEntity("Controller");
    view->OnSens.Add(*gone, [&](float) { heard.push_back("gone"); });
    view->OnSens.Add(*kept, [&](float) { heard.push_back("kept"); });
    engine::Destroy(gone);
    // Lets the destruction take effect before the slider is moved.
    Step();

    sensitivity->SetValue(1.5f);
    // Two sensitivity listeners on the slider (one per Construct), each raising OnSens once.
    EXPECT_EQ(heard, (std::vector<std::string>{"kept", "kept"}));
    // Only the living owner's listener is left; the destroyed one has been dropped from the list,
    // not just passed over.
    EXPECT_EQ(view->OnSens.Count(), 1);
    music->SetValue(0.75f);
    EXPECT_EQ(music_changes, 1);
}

TEST_F(SettingsPanel, ClosingBeforeConstructKeepsTheSavedSettings) {
    BuildPanel();
    // Differs from the saved 0.25, so if closing copied the widgets into the settings, the last
    // check would find 0.9.
    music->SetValueWithoutNotify(0.9f);  // the template's value
    const int saves = store->SaveCount();
    view->GetEntity().SetActive(false);
    // Destroys the panel as well, so that neither disabling nor destroying it saves before
    // Construct has run.
    engine::Destroy(&view->GetEntity());
    Step();
    EXPECT_EQ(store->SaveCount(), saves);
    EXPECT_FLOAT_EQ(root->Progress().settings.music, 0.25f);
}

TEST_F(SettingsPanel, APanelActiveWhenItsSceneEndsSavesOnDisableAndOnDestroy) {
    BuildPanel();
    view->Construct();
    const int saves = store->SaveCount();
    engine::Destroy(&view->GetEntity());
    Step();
    // Destroying an active panel goes through disable and then destroy, and each writes the store,
    // hence two saves where plain closing makes one.
    EXPECT_EQ(store->SaveCount(), saves + 2);
}

class DeclineButton : public testing_support::GameFixture {
protected:
    // Turns seconds into steps at 60 a second: 2.9 becomes 174 and 0.2 becomes 12. Rounding keeps
    // a product just below a whole number from losing a step.
    void StepFor(double seconds) { Steps(static_cast<int>(std::lround(seconds * 60.0))); }
};

TEST_F(DeclineButton, BecomesUsableThreeSecondsOfRealTimeAfterEachShowing) {
    engine::Entity* e = world->CreateEntity("No Thanks");
    // Inactive until the button and label are wired, so the first showing finds both references
    // set.
    e->SetActive(false);
    auto* button = e->AddComponent<engine::Button>();
    auto* label = world->CreateEntity("Text", e)->AddComponent<engine::Label>();
    auto* decline = e->AddComponent<NoThanksButton>();
    decline->_button = button;
    decline->_text = label;
    // With scaled time the wait would never end here, so the test passes only if real time is
    // counted.
    world->SetTimeScale(0.0f);  // a paused result screen

    e->SetActive(true);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(label->Enabled());
    StepFor(2.9f);
    EXPECT_FALSE(button->Interactable());
    StepFor(0.2f);
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(label->Enabled());

    // Hidden before the wait ends: it stays locked, and the next showing waits the whole time again.
    e->SetActive(false);
    // Two showings of 2 seconds add up to 4, more than the wait. The button is still locked after
    // them only if hiding discards the time already waited; another 1.1 seconds makes 3.1 in the
    // second showing.
    e->SetActive(true);
    StepFor(2.0f);
    e->SetActive(false);
    e->SetActive(true);
    StepFor(2.0f);
    EXPECT_FALSE(button->Interactable());
    StepFor(1.1f);
    EXPECT_TRUE(button->Interactable());
}

}  // namespace

TEST_F(SettingsPanel, AShadeShowsOnlyWhileItsPanelIsOpenAndGoesWhenThePanelIsDestroyed) {
    engine::Entity* panel = world->CreateEntity("Panel");
    panel->SetActive(false);
    // The shade is an entity of its own and not a child of the panel, so it outlives the panel and
    // can still be checked at the end.
    engine::Entity* shadeEntity = world->CreateEntity("Shade");
    auto* shade = shadeEntity->AddComponent<PanelShade>();
    shade->panel = panel;
    shade->image = shadeEntity->AddComponent<engine::Image>();
    Step();
    EXPECT_FALSE(shade->image->Enabled());
    panel->SetActive(true);
    Step();
    EXPECT_TRUE(shade->image->Enabled());
    world->Destroy(panel);
    Step();
    Step();
    EXPECT_FALSE(shade->image->Enabled());  // a panel that is gone is not open
}
