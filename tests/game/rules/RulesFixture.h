#pragma once
// A running composition root whose audio pooler has a clip for every sound type, with the sounds
// that start written to `record`, and small builders for trigger volumes and hiders.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/AudioPooler.h"
#include "game/audio/SoundType.h"
#include "game/core/EntryPoint.h"
#include "game/game/Layers.h"
#include "support/GameFixture.h"

namespace rules_test {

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

class RulesFixture : public testing_support::GameFixture {
protected:
    std::vector<std::string> record;
    EntryPoint* root = nullptr;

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
            pooler->_sounds.push_back(
                Sound{engine::AudioClip::FromFloat(std::string(SoundTypeName(type)), 1, 44100, samples), type});
        }
        root->_audioPooler = pooler;
        Steps(2);
        record.clear();
    }
    // One fixed step per frame by default, so every frame runs the trigger pass.
    static constexpr double kFixedStep = 0.02;
    void Step(double dt = kFixedStep) { WorldFixture::Step(dt); }
    void Steps(int n, double dt = kFixedStep) { WorldFixture::Steps(n, dt); }

    // The world goes first, so its teardown runs while the test's records still exist.
    void TearDown() override { world.reset(); }

    // A box of size `size` at `position`; a trigger volume when `isTrigger`.
    engine::BoxCollider* Box(const std::string& name, const glm::vec3& position, bool isTrigger,
                             float size = 1.0f) {
        engine::Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition(position);
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(size));
        box->SetIsTrigger(isTrigger);
        box->SetIsStatic(isTrigger);
        return box;
    }
    // A moving box on the hiders' layer, tagged as the player's when `isPlayer`.
    engine::Entity* Body(const std::string& name, const glm::vec3& position, bool isPlayer) {
        engine::Entity* e = &Box(name, position, false, 0.5f)->GetEntity();
        e->SetLayer(Layers::Hider);
        if (isPlayer) e->SetTag(Tags::Player);
        return e;
    }
    static void MoveTo(engine::Entity* e, const glm::vec3& position) { e->Transform().SetPosition(position); }
};

}  // namespace rules_test
