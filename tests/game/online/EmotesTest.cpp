// The emotes' pieces on one world: the bubble's time and place, the emote animation's end (the first
// move, or ten seconds of real time) and its overrides, and the feed's line, its clearing by the
// current session service only.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/online/EmotionAnimation.h"
#include "game/online/MessageSender.h"
#include "game/online/MessageViewer.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlinePlayerInput.h"
#include "game/online/WorldEmotionUI.h"
#include "support/GameFixture.h"

namespace {

class Emotes : public testing_support::GameFixture {};

TEST_F(Emotes, ABubbleStaysItsFullTimeFromTheNewestEmoteAndFollowsItsTarget) {
    engine::Entity* target = world->CreateEntity("Avatar");
    target->Transform().SetPosition({1, 0, 2});
    auto* bubble = world->CreateEntity("Bubble")->AddComponent<WorldEmotionUI>();
    bubble->bubble = world->CreateEntity("Visible", &bubble->GetEntity());
    bubble->emotionText = world->CreateEntity("Title", &bubble->GetEntity())->AddComponent<engine::Label>();
    bubble->emotionImage =
        world->CreateEntity("Picture", &bubble->GetEntity())->AddComponent<engine::Image>();
    bubble->hideTime = 3.0f;
    bubble->offset = {0, 0.5f, 0};
    bubble->Init(target->Transform());
    Step();
    EXPECT_FALSE(bubble->IsShown());  // hidden at its first frame
    EXPECT_EQ(bubble->Transform().Position(), glm::vec3(1, 0.5f, 2));

    auto hello = std::make_shared<engine::Sprite>("Emote/Hello");
    bubble->SetEmotion(hello, "Hello");
    Step();
    EXPECT_TRUE(bubble->IsShown());
    Steps(120);  // two seconds in, a second emote
    bubble->SetEmotion(std::make_shared<engine::Sprite>("Emote/Cool"), "Cool");
    EXPECT_EQ(bubble->emotionText->Text(), "Cool");
    EXPECT_EQ(bubble->emotionImage->Sprite()->Name(), "Emote/Cool");
    Steps(170);  // 2.8 s after the second: still up, though 4.8 s after the first
    EXPECT_TRUE(bubble->IsShown());
    Steps(15);
    EXPECT_FALSE(bubble->IsShown());

    // It follows its target, and stays where it was once the target has gone.
    target->Transform().SetPosition({4, 1, 4});
    Step();
    EXPECT_EQ(bubble->Transform().Position(), glm::vec3(4, 1.5f, 4));
    engine::Destroy(target);
    Steps(2);
    EXPECT_EQ(bubble->Transform().Position(), glm::vec3(4, 1.5f, 4));
}

// A character with the emote state: "Emotion" plays "Dance01" (which an emote replaces).
class EmoteAnimation : public Emotes {
protected:
    void SetUp() override {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool("Emotion");
        c->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
        c->AddState("Emotion", std::make_shared<engine::AnimationClip>("Dance01", 1.0f, true));
        c->AddTransition({"", "Emotion", {{engine::AnimatorConditionMode::If, "Emotion"}}});
        c->AddTransition({"Emotion", "Idle", {{engine::AnimatorConditionMode::IfNot, "Emotion"}}});
        base = c;
        engine::Entity* e = world->CreateEntity("Character");
        animator = e->AddComponent<engine::Animator>();
        animator->SetController(base);
        animation = e->AddComponent<EmotionAnimation>();
        animation->anim = animator;
        Step();
    }
    std::shared_ptr<const engine::AnimatorController> base;
    engine::Animator* animator = nullptr;
    EmotionAnimation* animation = nullptr;
    std::shared_ptr<engine::AnimationClip> dance =
        std::make_shared<engine::AnimationClip>("DanceHop", 0.5f, true);
};

TEST_F(EmoteAnimation, WithoutAnInputHolderItEndsAfterTenSecondsOfRealTimeEvenWhenPaused) {
    animation->AnimateEmotion(dance);
    Step();
    EXPECT_TRUE(animator->GetBool("Emotion"));
    EXPECT_EQ(animator->CurrentClip()->Name(), "DanceHop");
    engine::Time::SetTimeScale(0.0f);
    Steps(9 * 60);
    EXPECT_TRUE(animator->GetBool("Emotion"));
    Steps(65);
    EXPECT_FALSE(animator->GetBool("Emotion"));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(EmoteAnimation, WithAnInputHolderItEndsAtTheFirstMoveAndANewEmoteEndsThePreviousWithoutNesting) {
    auto* input = animator->GetEntity().AddComponent<Network::OnlinePlayerInput>();
    animation->playerInput = input;
    animation->AnimateEmotion(dance);
    Steps(20 * 60);  // standing still: no end of its own
    EXPECT_TRUE(animator->GetBool("Emotion"));

    // A second emote: the previous one's routine ends, the override wraps the plain controller.
    auto wave = std::make_shared<engine::AnimationClip>("Wave", 1.0f, true);
    animation->AnimateEmotion(wave);
    Step();
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(animator->CurrentClip()->Name(), "Wave");
    const auto* over = dynamic_cast<const engine::AnimatorOverrideController*>(animator->Controller().get());
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->BaseController(), base);

    // The smallest move that counts, and one below it.
    input->MoveInput = {1e-6f, 0.0f};
    Steps(2);
    EXPECT_TRUE(animator->GetBool("Emotion"));
    input->MoveInput = {0.0f, 2e-5f};
    Steps(2);
    EXPECT_FALSE(animator->GetBool("Emotion"));
    EXPECT_FALSE(animation->IsPlaying());
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(Emotes, AFeedLineReadsTimeNameAndMessageAndAnEmoteTheListLacksLeavesNothingAfterTheColon) {
    std::tm at{};
    at.tm_hour = 14;
    at.tm_min = 5;
    at.tm_sec = 9;
    EXPECT_EQ(MessageViewer::Line(at, "Player1234", "Hello"), "14:05:09 Player1234: Hello");

    auto* viewer = world->CreateEntity("Feed")->AddComponent<MessageViewer>();
    viewer->messageText = world->CreateEntity("Lines", &viewer->GetEntity())->AddComponent<engine::Label>();
    MessageSender::onSendMessageEmotion->Raise(engine::PlayerRef::FromId(2), "Ann", EmotionType::Hello);
    ASSERT_EQ(viewer->Lines().size(), 1u);  // no emote list here: the type is not in one
    EXPECT_EQ(viewer->Lines()[0].substr(8), " Ann: ");
    EXPECT_EQ(viewer->messageText->Text(), viewer->Lines()[0]);
}

TEST_F(Emotes, TheFeedIsClearedByTheCurrentSessionServicesShutdownsOnly) {
    auto* viewer = world->CreateEntity("Feed")->AddComponent<MessageViewer>();
    auto send = [&] {
        MessageSender::onSendMessageEmotion->Raise(engine::PlayerRef::FromId(1), "Ann", EmotionType::Cool);
    };
    send();  // no session service yet: nothing clears it, nothing breaks
    Step();
    EXPECT_EQ(viewer->Lines().size(), 1u);

    NetworkManager* first = world->CreateEntity("Service1")->AddComponent<NetworkManager>();
    Step();
    first->onShootDownRunner.Raise();
    EXPECT_TRUE(viewer->Lines().empty());

    // The lobby entered again: a new service replaces the first, and the feed follows it.
    send();
    NetworkManager* second = world->CreateEntity("Service2")->AddComponent<NetworkManager>();
    Steps(2);
    ASSERT_EQ(NetworkManager::Instance(), second);
    EXPECT_EQ(viewer->Lines().size(), 1u);
    second->onShootDownRunner.Raise();
    EXPECT_TRUE(viewer->Lines().empty());
}

}  // namespace
