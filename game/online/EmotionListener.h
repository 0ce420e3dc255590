#pragma once
// The match emotes of one avatar. When this peer's player picks an emote, only the local player's
// own avatar goes on: it sends RpcEmotion to every peer and starts the emote's animation here. On
// receipt, on every peer: the bubble over the avatar and the emote's sound, then a feed line with
// the sender's nickname.
//
// What another peer sends is outside input: the sender is the call's source as the relay stamps it,
// whoever the call names; a value outside the emotes is dropped; a call from anyone but the avatar's
// owner still makes its feed line, under its true sender, but shows no bubble. A caught avatar shows
// no bubble (its own goes at the catch), and the bubble goes with its avatar.
#include <memory>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/PlayerRef.h"

class WorldEmotionUI;
class EmotionAnimation;

class EmotionListener : public engine::NetworkBehaviour {
public:
    engine::Ref<engine::Entity> uiPoint;                    // what the bubble follows
    std::shared_ptr<engine::ObjectTemplate> emotionPrefab;  // a WorldEmotionUI
    engine::Ref<WorldEmotionUI> emotionUI;
    engine::Ref<EmotionAnimation> emotionAnimation;

    // ---- remote calls, numbered in this order ----
    engine::Rpc<int, engine::PlayerRef> RpcEmotion{this, engine::RpcSources::All, engine::RpcTargets::All,
                                                   &EmotionListener::ReceiveEmotion};

    // This peer's player picked an emote.
    void Emotion(int emotionType);
    // The bubble goes when this avatar's player is caught.
    void DestroyEmotion(engine::PlayerRef playerRef);

    // The sender's nickname through its avatar; "Player" and its number for a player without one.
    static std::string SenderName(engine::PlayerRef sender);

    void OnSpawned() override;
    void OnDestroyed() override;

private:
    void ReceiveEmotion(int emotionType, engine::PlayerRef sender, const engine::RpcInfo& info);
    bool IsCaught() const;

    engine::Subscription emotion_, catch_;
};
