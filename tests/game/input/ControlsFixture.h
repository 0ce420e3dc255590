#pragma once
// A headless game world for the input tests: the fake platform and store of the game fixture, the
// input devices, one screen-overlay canvas on a 1920x1080 screen (one canvas unit per pixel) and
// an event system, built after the composition root has started and loaded its first scene.
#include <memory>

#include "engine/core/Application.h"
#include "engine/input/InputDevices.h"
#include "engine/storage/MemoryPreferencesStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiFixture.h"
#include "game/core/EntryPoint.h"

namespace input_testing {

class ControlsFixture : public testing_support::UiFixture {
protected:
    std::shared_ptr<engine::MemoryPreferencesStore> store =
        std::make_shared<engine::MemoryPreferencesStore>();
    std::shared_ptr<engine::FakeApplicationServices> platform =
        std::make_shared<engine::FakeApplicationServices>();
    engine::ScopedPreferences scopedStore{store};
    engine::ScopedApplicationServices scopedPlatform{platform};
    engine::InputDevices& devices = engine::InputDevices::Of(*world);
    engine::Touchscreen& touch = devices.GetTouchscreen();

    EntryPoint* root = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;

    // Starts the composition root on a phone or a desktop, then makes the canvas.
    void Start(bool mobile) {
        platform->isMobilePlatform = mobile;
        for (const char* scene : {"House", "Menu"}) world->RegisterScene(scene, [](engine::Scene&) {});
        root = world->CreateEntity("EntryPoint")->AddComponent<EntryPoint>();
        Steps(2);  // start-up and its first scene load, which would take earlier objects with it
        events = MakeEventSystem();
        canvas = MakeCanvas();
    }

    // A rect centred on `centre` of its parent's lower-left corner.
    engine::RectTransform* MakeCentred(engine::Entity& parent, glm::vec2 centre, glm::vec2 size,
                                       const char* name) {
        engine::RectTransform* rect = MakeRect(parent, centre, size, name);
        rect->SetPivot({0.5f, 0.5f});
        return rect;
    }
};

}  // namespace input_testing
