#pragma once
// The root of every online view: one template ("OnlineInterfaceManager") that the composition root
// spawns on entering the online lobby and keeps under its own object, so the hub and its views live
// through the lobby, room and match scenes until the Menu scene is loaded.
//
// The hub holds the views its template sets, the world-space canvas for floating labels, the
// player-count label, and the registry of views hidden at once when the connection fails. The
// registry is filled once per hub (Init), so entering the lobby again registers nothing twice.
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Label.h"
#include "game/core/OnlineInterfaceRoot.h"
#include "game/online/IHideForcibly.h"

class RoomView;
class PreStartPlayView;
class ErrorView;
class OnlineGameplayHUDView;
class OnlineGameOverView;
class OnlinePauseView;
class OnlineHUD;
class EmotionsHUDView;
namespace Network {
class OnlineThirdPersonController;
}

class OnlineInterfaceManager : public OnlineInterfaceRoot {
public:
    // ---- set in the template ----
    // The holder of the floating labels and emote bubbles. Each of them is a world-space canvas of its
    // own, placed by its own transform: a world canvas lays its children out in its own plane, so
    // one canvas could not carry labels that follow different objects.
    engine::Ref<engine::Entity> worldCanvas;
    engine::Ref<engine::Label> playerCounterText;
    engine::Ref<::RoomView> roomView;
    engine::Ref<::PreStartPlayView> prestartPlayView;
    engine::Ref<::ErrorView> errorView;
    engine::Ref<::OnlineGameplayHUDView> onlineGameplayHUDView;
    engine::Ref<::OnlineGameOverView> onlineGameOverView;
    engine::Ref<::OnlinePauseView> onlinePauseView;
    engine::Ref<::EmotionsHUDView> emotionsHUDView;

    // ---- accessors ----
    ::RoomView* RoomView() const { return roomView.Get(); }
    ::PreStartPlayView* PreStartPlayView() const { return prestartPlayView.Get(); }
    ::ErrorView* ErrorView() const { return errorView.Get(); }
    engine::Entity* WorldCanvas() const { return worldCanvas.Get(); }
    ::OnlineGameplayHUDView* OnlineGameplayHUDView() const { return onlineGameplayHUDView.Get(); }
    ::OnlineGameOverView* OnlineGameOverView() const { return onlineGameOverView.Get(); }
    ::OnlinePauseView* OnlinePauseView() const { return onlinePauseView.Get(); }
    ::EmotionsHUDView* EmotionsHUDView() const { return emotionsHUDView.Get(); }
    // The current match's on-screen controls; nullptr before the local avatar spawned and once the
    // match scene has gone.
    ::OnlineHUD* OnlineHUD() const { return onlineHud.Get(); }

    engine::Ref<::OnlineInterfaceManager> Hub() override { return this; }
    // The emote buttons first, then the registry.
    void Init() override;
    // Registers the views to hide on failures, in the order they are hidden.
    void InitForcibly();
    // Hides every registered view at once; before Init nothing is registered, so nothing is hidden.
    void HideForcibly();
    void ShowErrorMessage(std::string errorMes);
    // "{current}/{max}" into the player-count label.
    void PrintPlayerCount(int currentCount, int maxCount);

    // Spawns and binds the match's on-screen controls for the local avatar, once per match: while
    // the match's controls live, nothing happens. A HUD built after the round started shows its
    // controls at once unless this peer is paused or its result is on the way.
    engine::Task<void> InitOnlineHud(engine::Ref<Network::OnlineThirdPersonController> controller);

    std::size_t RegisteredCount() const { return _hideForcibly.size(); }
    // The round runs and this peer is neither paused nor caught nor on its result screen.
    bool RoundShowsControls() const;

private:
    // A registered view: its component, so a view destroyed on its own is skipped, never reached.
    struct Registered {
        engine::Ref<engine::Component> component;
        IHideForcibly* view = nullptr;
    };
    template <class View>
    void Register(const engine::Ref<View>& view) {
        if (View* v = view.Get()) _hideForcibly.push_back({engine::Ref<engine::Component>(v), v});
    }

    std::vector<Registered> _hideForcibly;
    engine::Ref<::OnlineHUD> onlineHud;
    bool spawningHud_ = false;  // an InitOnlineHud waits for its spawn
};
