#pragma once
// The room's view on the hub: the session's name, the leave button, the countdown digit and the
// force-start button the room shows to its master client.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/online/IHideForcibly.h"

class EntryPoint;

class RoomView : public engine::Component, public IHideForcibly {
public:
    // Raised by the force-start button; the room's controller starts the countdown on it.
    static inline engine::PerWorld<engine::Event<>> OnForceStartSession;

    engine::Ref<engine::Label> roomNameText;
    engine::Ref<engine::Button> leaveSessionButton;
    engine::Ref<engine::Entity> roomViewObject;
    engine::Ref<engine::Label> timerText;
    engine::Ref<engine::Entity> timerObject;
    engine::Ref<engine::Button> forceStartButton;

    void ShowRoomView();
    void HideRoomView();
    void PrintNameRoom(const std::string& nameRoom);
    void ShowForceStartButton(bool isNeedShow);
    // The force-start button: hides itself, then raises OnForceStartSession.
    void StartSession();
    // The leave button: shuts the session's runner down, hides the view, back to the online lobby.
    void LeaveSession();
    // The holder shows exactly when seconds is not 0; the digit is written either way.
    void ShowTimer(int seconds);
    void HideTimer();
    void HideForcibly() override;

    bool IsShown() const;

    void OnCreate() override;

private:
    engine::Ref<EntryPoint> _root;  // whose cursor lock the view frees
};
