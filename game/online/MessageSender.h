#pragma once
// The message feed's bus inside one peer: every emote that reaches this peer, from the room or the
// match, with its sender, the name to show and the emote.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"
#include "engine/net/wire/PlayerRef.h"
#include "game/core/EmotionList.h"

struct MessageSender {
    static inline engine::PerWorld<engine::Event<engine::PlayerRef, const std::string&, EmotionType>>
        onSendMessageEmotion;
};
