// The pooled effects and the props: reuse of finished effects only, copies of a busy type, a
// missing template, the character's animation events, and the props' behaviour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/CharacterFxClient.h"
#include "game/effects/FxPooler.h"
#include "game/effects/Gpu_Instance.h"
#include "game/effects/ObjectFollow.h"
#include "game/effects/PianoRandom.h"
#include "game/effects/Rotator.h"
#include "game/effects/SkinHider.h"
#include "game/effects/TimerEvent.h"
#include "game/effects/VFX.h"
#include "support/SoundingRootFixture.h"

namespace {

using engine::Entity;

// An effect of a tenth of a second that deactivates its object when its particles are done.
std::shared_ptr<engine::ObjectTemplate> Effect(FX_Type type, const char* name) {
    auto t = std::make_shared<engine::ObjectTemplate>(name);
    // The callback captures type by value, so it still holds the right type when the template is
    // instantiated after this function has returned.
    t->WithRoot<VFX>().WithRoot<engine::ParticleSystem>().Build([type](Entity& e) {
        auto* particles = e.GetComponent<engine::ParticleSystem>();
        particles->duration = 0.1f;
        particles->startLifetime = 0.1f;
        particles->burstCount = 3;
        // Disable makes the finished system switch its object off, which is what frees the copy
        // for reuse; the staying effect further down leaves this out and stays busy.
        particles->stopAction = engine::ParticleStopAction::Disable;
        auto* vfx = e.GetComponent<VFX>();
        vfx->fxType = type;
        vfx->particle = particles;
    });
    return t;
}

class Effects : public testing_support::SoundingRootFixture {
protected:
    FxPooler* pooler = nullptr;

    // The list order matters to the tests: Step stands at index 0, where one test replaces its
    // template, and Jump stands last, where another removes it with pop_back.
    void BeforeStart(EntryPoint& entry) override {
        pooler = world->CreateEntity("FxPooler", &entry.GetEntity())->AddComponent<FxPooler>();
        pooler->_vfxList = {{FX_Type::Step, Effect(FX_Type::Step, "StepFx")},
                            {FX_Type::Jump, Effect(FX_Type::Jump, "JumpFx")}};
        // The character test gives its client no pooler, yet expects the effects in this one, so
        // the root has to know it before the run starts.
        entry._fxPooler = pooler;
    }
    // Counts each pooled copy of the type that still exists, whether it is playing or finished; an
    // empty reference adds 0 before its type is read.
    int Live(FX_Type type) const {
        int n = 0;
        for (const auto& i : pooler->Instances()) n += i && i->fxType == type;
        return n;
    }
};

TEST_F(Effects, AFinishedEffectIsReusedAndABusyTypeGetsANewCopy) {
    pooler->PlayFxAtPoint({1, 0, 0}, FX_Type::Step);
    ASSERT_EQ(pooler->Instances().size(), 1u);
    VFX* first = pooler->Instances()[0].Get();
    EXPECT_TRUE(first->particle->IsPlaying());
    EXPECT_EQ(first->Transform().Position(), glm::vec3(1, 0, 0));
    EXPECT_FALSE(first->IsAvailable());
    // An emission of 0.1 s plus a particle life of 0.1 s ends after about 0.2 s, well inside these
    // 30 frames.
    Steps(30);  // half a second: its particles are done and it switched itself off
    ASSERT_TRUE(first->IsAvailable());

    // Two in one frame with one finished copy: the first reuses it, the second makes a new one.
    pooler->PlayFxAtPoint({2, 0, 0}, FX_Type::Step);
    pooler->PlayFxAtPoint({3, 0, 0}, FX_Type::Step);
    EXPECT_EQ(Live(FX_Type::Step), 2);
    // The old copy now stands at the first of the two points and is on again, so reuse both moves
    // the object and undoes the switch-off its stop action made.
    EXPECT_EQ(first->Transform().Position(), glm::vec3(2, 0, 0));
    EXPECT_TRUE(first->GetEntity().ActiveSelf());
    EXPECT_EQ(pooler->Instances()[1]->Transform().Position(), glm::vec3(3, 0, 0));
    // A jump never takes a step effect.
    pooler->PlayFxAtPoint({0, 0, 0}, FX_Type::Jump);
    EXPECT_EQ(Live(FX_Type::Jump), 1);
    EXPECT_EQ(pooler->Instances().size(), 3u);
    // Walking on: once the pool is big enough nothing new is made.
    for (int i = 0; i < 5; ++i) {
        // Waiting before the play gives both step copies time to finish, so each pass finds one
        // free and the count stays at 2.
        Steps(30);
        pooler->PlayFxAtPoint({0, 0, float(i)}, FX_Type::Step);
    }
    EXPECT_EQ(Live(FX_Type::Step), 2);
}

TEST_F(Effects, AnEffectStillActiveAfterItsParticlesEndedIsNotReused) {
    pooler->_vfxList[0].prefab = [] {
        auto keep = std::make_shared<engine::ObjectTemplate>("StayingFx");
        keep->WithRoot<VFX>().WithRoot<engine::ParticleSystem>().Build([](Entity& e) {
            auto* particles = e.GetComponent<engine::ParticleSystem>();
            particles->duration = 0.1f;
            particles->startLifetime = 0.1f;
            e.GetComponent<VFX>()->particle = particles;  // stopAction None: it stays on
        });
        return keep;
    }();
    pooler->PlayFxAtPoint({}, FX_Type::Step);
    Steps(30);
    // The particles have ended, so the object's active state is what still marks the copy as busy
    // and makes the next play add a second one.
    EXPECT_FALSE(pooler->Instances()[0]->particle->IsPlaying());
    pooler->PlayFxAtPoint({}, FX_Type::Step);
    EXPECT_EQ(pooler->Instances().size(), 2u);
}

TEST_F(Effects, ATypeWithoutATemplateIsLoggedOnceAndNotShown) {
    pooler->_vfxList.pop_back();  // no jump template
    engine::LogCapture log;
    pooler->PlayFxAtPoint({}, FX_Type::Jump);
    pooler->PlayFxAtPoint({}, FX_Type::Jump);
    EXPECT_TRUE(pooler->Instances().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(Effects, CharacterAnimationEventsPlayAtItsPlayPoint) {
    Entity* model = world->CreateEntity("Model");
    model->Transform().SetPosition({5, 0, 5});
    auto* animator = model->AddComponent<engine::Animator>();
    auto* client = model->AddComponent<CharacterFxClient>();
    Entity* feet = world->CreateEntity("Feet", model);
    feet->Transform().SetLocalPosition({0, 0.1f, 0});
    client->_playPoint = feet;
    // The play point is set before this frame and the clip events are raised after it, so the
    // client has had its start-up frame.
    Step();
    animator->ClipEvent("PlayStep").Invoke(engine::AnimationEvent{});
    animator->ClipEvent("PlayJump").Invoke(engine::AnimationEvent{});
    ASSERT_EQ(pooler->Instances().size(), 2u);
    EXPECT_EQ(pooler->Instances()[0]->fxType, FX_Type::Step);
    EXPECT_EQ(pooler->Instances()[1]->fxType, FX_Type::Jump);
    EXPECT_EQ(pooler->Instances()[0]->Transform().Position(), glm::vec3(5, 0.1f, 5));
    engine::Destroy(feet);  // a play point that is gone shows nothing
    Step();
    // The first step effect is a frame old and still busy, so a play now would have to add a third
    // copy; a count of 2 shows that none took place.
    client->PlayStep();
    EXPECT_EQ(pooler->Instances().size(), 2u);
}

// ---- props ----

class Props : public testing_support::SoundingRootFixture {};

TEST_F(Props, RotatorSpinsEitherWayAndStandsStillWhilePaused) {
    for (const float speed : {90.0f, -90.0f}) {
        Entity* e = world->CreateEntity("Fan");
        auto* rotator = e->AddComponent<Rotator>();
        rotator->_rotation = e;
        rotator->_rotationSpeed = speed;
        // The previous pass left the scale at 0, which would keep the second fan still.
        world->SetTimeScale(1.0f);
        Steps(30);
        const float yaw = e->Transform().EulerAngles().y;
        // Half a second at 90 degrees a second gives 45, and the same turn backwards, -45, reads
        // as 315. One frame turns 1.5 degrees, so the tolerance of 1 does not forgive a lost
        // frame.
        EXPECT_NEAR(yaw, speed > 0 ? 45.0f : 315.0f, 1.0f);
        world->SetTimeScale(0.0f);
        Steps(30);
        EXPECT_FLOAT_EQ(e->Transform().EulerAngles().y, yaw);
    }
}

TEST_F(Props, ObjectFollowKeepsItsOffsetAfterTheFrameAndStopsWhenTheTargetGoes) {
    Entity* target = world->CreateEntity("Target");
    auto* follow = world->CreateEntity("Label")->AddComponent<ObjectFollow>();
    follow->_target = target;
    follow->_offset = {0, 2, 0};
    target->Transform().SetPosition({3, 0, 1});
    Step();
    EXPECT_EQ(follow->Transform().Position(), glm::vec3(3, 2, 1));
    engine::Destroy(target);
    // The follower runs with its target gone and must keep its last place, not drop to the bare
    // offset (0, 2, 0).
    Steps(2);
    EXPECT_EQ(follow->Transform().Position(), glm::vec3(3, 2, 1));
}

TEST_F(Props, SkinHiderSwapsTheActivePartsAndRestoresThem) {
    Entity* model = world->CreateEntity("Model");
    auto* hider = model->AddComponent<SkinHider>();
    hider->_hideMaterial = std::make_shared<engine::Material>(engine::Material{"Hide", {0, 0, 0, 0.3f}});
    auto own = std::make_shared<engine::Material>(engine::Material{"Fur", {1, 0, 0, 1}});
    auto* body = world->CreateEntity("Body", model)->AddComponent<engine::MeshRenderer>();
    body->SetMaterial(own);
    Entity* hatEntity = world->CreateEntity("Hat", model);
    auto* hat = hatEntity->AddComponent<engine::MeshRenderer>();
    hat->SetMaterial(own);
    hatEntity->SetActive(false);

    hider->Show();  // before any Hide: nothing
    EXPECT_EQ(body->GetMaterial(), own);

    hider->Hide();
    EXPECT_EQ(body->GetMaterial(), hider->_hideMaterial);
    EXPECT_EQ(hat->GetMaterial(), own);  // switched off at the first Hide: left alone
    hatEntity->SetActive(true);
    // The body already wears the hide material at this second call. Getting its own material back
    // from the Show below proves that the call did not record the hide material as the original.
    hider->Hide();
    EXPECT_EQ(hat->GetMaterial(), own);  // and not found later either
    hider->Show();
    EXPECT_EQ(body->GetMaterial(), own);
    EXPECT_EQ(hider->RendererCount(), 1);
}

TEST_F(Props, TimerEventRaisesOncePerCallInGameTime) {
    auto* timer = world->CreateEntity("Timer")->AddComponent<TimerEvent>();
    int raised = 0;
    timer->_timerEvent.AddContentListener([&] { ++raised; });
    timer->InvokeEvent(0.5f);
    timer->InvokeEvent(1.0f);
    // At 60 frames a second, 20 frames are 0.33 s and raise nothing; 35 are 0.58 s and pass the
    // 0.5 s call.
    Steps(20);
    EXPECT_EQ(raised, 0);
    Steps(15);
    EXPECT_EQ(raised, 1);
    world->SetTimeScale(0.0f);
    // The pause adds a second of frames but no game time; the 40 running frames after it bring the
    // total to 75, or 1.25 s, past the 1 s call.
    Steps(60);
    EXPECT_EQ(raised, 1);
    world->SetTimeScale(1.0f);
    Steps(40);
    EXPECT_EQ(raised, 2);
}

TEST_F(Props, PianoPlaysOneOfItsClipsAndWithoutClipsNothing) {
    Entity* e = world->CreateEntity("Piano");
    auto* piano = e->AddComponent<PianoRandom>();
    piano->audioSource = e->AddComponent<engine::AudioSource>();
    engine::LogCapture log;
    piano->Play();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no clips"));
    const std::vector<float> samples(441, 0.1f);
    for (const char* name : {"C", "E", "G"})
        piano->audioClips.push_back(engine::AudioClip::FromFloat(name, 1, 44100, samples));
    // A fixed seed makes the 12 picks the same in each run, so the check for different clips
    // cannot fail by chance.
    engine::Random::Seed(3);
    for (int i = 0; i < 12; ++i) piano->Play();
    Step();
    // Exactly 12 also shows that the first Play, with no clips, made no sound. The assertion ends
    // the test on an empty record, because record[0] is read next.
    ASSERT_EQ(record.size(), 12u);
    int different = 0;
    for (const std::string& r : record) different += r != record[0];
    EXPECT_GT(different, 0);  // random, not always the same clip
    for (const std::string& r : record) EXPECT_TRUE(r == "sound C" || r == "sound E" || r == "sound G") << r;
}

TEST_F(Props, GpuInstanceGivesTheRendererAMaterialOfItsOwn) {
    auto shared = std::make_shared<engine::Material>(engine::Material{"Wood", {0.5f, 0.3f, 0.1f, 1}});
    Entity* a = world->CreateEntity("A");
    // The object is off while it is put together, so the component comes to life at
    // SetActive(true), when the renderer already holds the shared material; no frame is stepped
    // before the checks.
    a->SetActive(false);
    auto* renderer = a->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(shared);
    a->AddComponent<Gpu_Instance>();
    a->SetActive(true);
    EXPECT_NE(renderer->GetMaterial(), shared);
    EXPECT_EQ(renderer->GetMaterial()->name, "Wood");
    EXPECT_EQ(renderer->GetMaterial()->color, shared->color);
}

}  // namespace
