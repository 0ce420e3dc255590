#pragma once
// A running composition root whose audio pooler has a clip for every sound type (each named after
// its type), with the name of every sound that starts written to `record` as "sound <name>".
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioPooler.h"
#include "game/audio/SoundType.h"
#include "game/core/EntryPoint.h"
#include "support/GameFixture.h"

namespace testing_support {

// Writes the name of every clip that starts into the test's record.
class RecordingBackend final : public engine::AudioBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& record) : record_(record) {}
    std::string_view Name() const override { return "recording"; }
    void Start(engine::VoiceId, const std::shared_ptr<const engine::AudioClip>& clip, double,
               const engine::VoiceMix&) override {
        record_.push_back("sound " + clip->Name());
    }
    void Update(engine::VoiceId, const engine::VoiceMix&) override {}
    void Stop(engine::VoiceId) override {}
    void SetPaused(bool) override {}

private:
    std::vector<std::string>& record_;
};

class SoundingRootFixture : public GameFixture {
protected:
    std::vector<std::string> record;
    EntryPoint* root = nullptr;

    // Sets up the root's other references before it starts.
    virtual void BeforeStart(EntryPoint& /*root*/) {}

    void SetUp() override {
        for (const char* name : {"Boot", "Menu", "House"}) world->RegisterScene(name, [](engine::Scene&) {});
        world->SetBuildList({"Boot"});
        engine::AudioSystem::Install(*world, std::make_unique<RecordingBackend>(record));
        root = world->CreateEntity("EntryPoint")->AddComponent<EntryPoint>();
        engine::Entity* audio = world->CreateEntity("Audio", &root->GetEntity());
        auto* pooler = audio->AddComponent<AudioPooler>();
        pooler->_globalSource = audio->AddComponent<engine::AudioSource>();
        for (int t = 0; t < kSoundTypeCount; ++t) {
            const auto type = static_cast<SoundType>(t);
            const std::vector<float> samples(441, 0.1f);
            pooler->_sounds.push_back(Sound{
                engine::AudioClip::FromFloat(std::string(SoundTypeName(type)), 1, 44100, samples), type});
        }
        root->_audioPooler = pooler;
        BeforeStart(*root);
        Steps(2);
        record.clear();
    }

    // UI pieces for panels built by hand.
    engine::Entity* UiEntity(const std::string& name, engine::Entity* parent = nullptr) {
        engine::Entity* e = world->CreateEntity(name, parent);
        e->AddComponent<engine::RectTransform>();
        return e;
    }
    engine::Label* NewLabel(const std::string& name, engine::Entity* parent) {
        return UiEntity(name, parent)->AddComponent<engine::Label>();
    }
    engine::Image* NewImage(const std::string& name, engine::Entity* parent) {
        return UiEntity(name, parent)->AddComponent<engine::Image>();
    }
    engine::Button* NewButton(const std::string& name, engine::Entity* parent) {
        return UiEntity(name, parent)->AddComponent<engine::Button>();
    }
    // A press as the player makes it: only an interactable button reacts.
    static void Press(engine::Button* button) {
        if (button->IsInteractable()) button->onClick.Invoke();
    }
};

}  // namespace testing_support
