/*
 * Carries a picked emote from the local player's avatar to all peers and shows it there. The HUD's
 * static event reaches every spawned listener, and Emotion lets only the avatar with input
 * authority send the call. ReceiveEmotion then checks the value, shows bubble and sound where
 * allowed, and passes a line to the message feed. OnSpawned sets up the subscriptions and the
 * bubble that the other methods rely on.
 */
#include "game/online/EmotionListener.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/core/EntryPoint.h"
#include "game/online/ByRef.h"
#include "game/online/Emotes.h"
#include "game/online/EmotionAnimation.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/MessageSender.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlinePlayerDie.h"
#include "game/online/WorldEmotionUI.h"

using engine::Log;
using engine::Str;

std::string EmotionListener::SenderName(engine::PlayerRef sender) {
    std::string name = ByRef::GetName(sender);
    return name.empty() ? Str("Player", sender.PlayerId()) : name;
}

void EmotionListener::OnSpawned() {
    emotion_ = EmotionsHUDView::OnEmotion->Subscribe([this](int type) { Emotion(type); });
    // The catch itself, as the nickname label hears it: the statistics may not count a late one.
    catch_ = OnlinePlayerDie::onCatchPlayer->Subscribe([this](engine::PlayerRef p) { DestroyEmotion(p); });
    if (!emotionPrefab) return;
    // Without a set point the bubble follows the avatar itself.
    engine::Entity* point = uiPoint.Get();
    if (!point) point = &GetEntity();
    engine::Entity* parent = nullptr;
    // Without a root or interface manager the parent stays null and the bubble is created with no
    // canvas above it.
    if (EntryPoint* root = EntryPoint::Instance())
        if (OnlineInterfaceManager* hub = root->OnlineInterfaceManager()) parent = hub->WorldCanvas();
    engine::Entity* copy =
        emotionPrefab->Instantiate(GetWorld(), point->Transform().Position(), glm::quat(1, 0, 0, 0), parent);
    if (WorldEmotionUI* bubble = copy ? copy->GetComponent<WorldEmotionUI>() : nullptr) {
        emotionUI = bubble;
        bubble->Init(point->Transform());
    }
}

void EmotionListener::OnDestroyed() {
    emotion_.Reset();
    catch_.Reset();
    // The bubble is a separate entity, not part of the avatar, so it has to be destroyed
    // explicitly. It may already be gone after a catch.
    if (WorldEmotionUI* bubble = emotionUI.Get()) engine::Destroy(&bubble->GetEntity());
}

bool EmotionListener::IsCaught() const {
    const OnlinePlayerDie* die = GetEntity().GetComponent<OnlinePlayerDie>();
    return die && die->IsDie();
}

void EmotionListener::Emotion(int emotionType) {
    if (!IsSpawned() || !HasInputAuthority() || !IsEmotionType(emotionType)) return;
    engine::NetworkRunner* runner = Runner();
    if (!runner) return;
    // Sent before the caught check: a caught player's emote still makes its feed line on the
    // peers, but starts no animation here.
    RpcEmotion(emotionType, runner->LocalPlayer());
    if (IsCaught()) return;
    const EmotionList* list = Emotes::Shared();
    const EmotionData* data = list ? list->GetEmotion(static_cast<EmotionType>(emotionType)) : nullptr;
    if (data) Emotes::Animate(*list, *data, emotionAnimation.Get());
}

void EmotionListener::ReceiveEmotion(int emotionType, engine::PlayerRef sender, const engine::RpcInfo& info) {
    // The range check must come before the cast to EmotionType below, since the number arrives
    // from another peer.
    if (!IsEmotionType(emotionType)) {
        Log::Warning(Str("EmotionListener: refused emote ", emotionType, " from ", info.source.ToString()));
        return;
    }
    if (sender != info.source)
        Log::Warning(Str("EmotionListener: an emote from ", info.source.ToString(), " names ",
                         sender.ToString(), "; it is shown as its sender's"));
    const auto type = static_cast<EmotionType>(emotionType);
    // Both conditions guard only the bubble and sound; the feed line below is raised either way.
    if (info.source == StateAuthority() && !IsCaught())
        if (const EmotionData* data = Emotes::Find(type))
            Emotes::ShowAndSound(GetWorld(), *data, emotionUI.Get(), GetEntity().Transform().Position());
    MessageSender::onSendMessageEmotion->Raise(info.source, SenderName(info.source), type);
}

void EmotionListener::DestroyEmotion(engine::PlayerRef playerRef) {
    // Every avatar's listener hears every catch, so each reacts only to the player who owns it.
    if (playerRef != StateAuthority()) return;
    if (WorldEmotionUI* bubble = emotionUI.Get()) engine::Destroy(&bubble->GetEntity());
}
