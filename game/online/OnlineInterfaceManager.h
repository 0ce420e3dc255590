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
#include "engine/ui/Label.h"
#include "game/core/OnlineInterfaceRoot.h"
#include "game/online/IHideForcibly.h"

class RoomView;
class PreStartPlayView;
class ErrorView;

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

    // ---- accessors ----
    ::RoomView* RoomView() const { return roomView.Get(); }
    ::PreStartPlayView* PreStartPlayView() const { return prestartPlayView.Get(); }
    ::ErrorView* ErrorView() const { return errorView.Get(); }
    engine::Entity* WorldCanvas() const { return worldCanvas.Get(); }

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

    std::size_t RegisteredCount() const { return _hideForcibly.size(); }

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
};
