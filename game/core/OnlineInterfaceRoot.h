#pragma once
// What the composition root needs of the online interface hub. The hub lives in the online layer,
// which builds on game/core, so the root reaches it through this base: the hub's own typed
// reference (handed out by the hub, where the type is whole) and its one-time set-up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class OnlineInterfaceManager;

class OnlineInterfaceRoot : public engine::Component {
public:
    virtual engine::Ref<::OnlineInterfaceManager> Hub() = 0;
    // Called once per hub by the root's online start, after the emote list has been loaded.
    virtual void Init() = 0;
};
