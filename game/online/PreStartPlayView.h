#pragma once
// The match's view before play: the banner while the match waits for its players, the banner of
// the get-ready count, their timer, and the list of players who connected. The list only grows for
// the life of the view (the hub's), so it runs on across the matches of one online visit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/online/IHideForcibly.h"

class PreStartPlayView : public engine::Component, public IHideForcibly {
public:
    engine::Ref<engine::Entity> preStartPlayViewObject;
    engine::Ref<engine::Entity> preStartBanner;
    engine::Ref<engine::Entity> readyBanner;
    engine::Ref<engine::Label> timerText;
    engine::Ref<engine::Label> waitingPlayerText;
    engine::Ref<engine::Label> connectedPlayers;

    void ShowPreStartPlayView();
    void HidePreStartPlayView();
    void ShowPreStartBanner();
    void HidePreStartBanner();
    void ShowReadyBanner();
    void HideReadyBanner();
    // "SS:HH", seconds and hundredths of the time left (see TimerText).
    void SetTimerText(float time);
    // Appends "Player<name> connected " and an empty line to the list and shows the whole list.
    void SetConnectedPlayers(const std::string& nameConnected);
    void WaitingPlayerText(int count);
    void HideForcibly() override;

    // The timer's text: never below 00:00, and hundredths that round up to 100 carry into the
    // seconds (0.996 reads 01:00).
    static std::string TimerText(float time);
    const std::string& ConnectedText() const { return _connected; }

private:
    std::string _connected;
};
