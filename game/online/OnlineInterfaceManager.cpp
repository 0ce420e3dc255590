/*
 * Keeps the registry of views that vanish together on a failure, spawns the match's on-screen
 * controls and passes text to the error view and the player-count label. Init fills the registry,
 * and HideForcibly walks it in the same order. InitOnlineHud waits for a spawn that may finish
 * after things have changed, so it checks the hub, the HUD and the avatar again, then asks
 * RoundShowsControls whether the new HUD should appear.
 */
#include "game/online/OnlineInterfaceManager.h"

#include "engine/core/Log.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/EntryPoint.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/ErrorView.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "game/online/OnlineGameOverView.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/OnlineHUD.h"
#include "game/online/OnlinePauseView.h"
#include "game/online/OnlineThirdPersonController.h"
#include "game/online/PreStartPlayView.h"
#include "game/online/RoomView.h"

void OnlineInterfaceManager::Init() {
    if (::EmotionsHUDView* emotes = emotionsHUDView.Get()) emotes->Init();
    InitForcibly();
}

// Call it once per hub: Register appends without looking for duplicates. It skips an unset
// reference, so a template lacking one of these views just has a shorter registry.
void OnlineInterfaceManager::InitForcibly() {
    Register(roomView);
    Register(prestartPlayView);
    Register(onlineGameOverView);
    Register(onlinePauseView);
    Register(emotionsHUDView);
    Register(onlineGameplayHUDView);
}

engine::Task<void> OnlineInterfaceManager::InitOnlineHud(
    engine::Ref<Network::OnlineThirdPersonController> controller) {
    // The match's controls keep the controller they were built with.
    if (onlineHud || spawningHud_) co_return;
    EntryPoint* root = EntryPoint::Instance();
    PrefabManagement::ObjectSpawnerSystem* spawner = root ? root->ObjectSpawner() : nullptr;
    if (!spawner) {
        engine::Log::Error("OnlineInterfaceManager: no object spawner; the match has no on-screen controls");
        co_return;
    }
    // The hub may be destroyed during the wait. The reference is taken before it, and no member
    // may be touched afterwards until self is found to be set.
    engine::Ref<OnlineInterfaceManager> self = this;
    // Set before the wait, so a second call made while the spawn is pending returns at the top
    // instead of spawning another HUD.
    spawningHud_ = true;
    engine::Ref<::OnlineHUD> hud = co_await spawner->Spawn<::OnlineHUD>(
        PrefabKeys::GameplayKeys::OnlineHUD, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (!self) co_return;
    spawningHud_ = false;
    if (!hud) {
        engine::Log::Error("OnlineInterfaceManager: the on-screen controls could not be spawned");
        co_return;
    }
    // The avatar can go during the wait. The HUD then has nothing to bind to, so its entity is
    // destroyed and onlineHud stays empty, which lets a later call try again.
    if (!controller) {
        engine::Log::Warning("OnlineInterfaceManager: the avatar went before its controls were ready");
        engine::Destroy(&hud->GetEntity());
        co_return;
    }
    onlineHud = hud;
    hud->Construct(*controller);
    // Built after the round started: the spawner's call to show the controls came before this HUD.
    if (RoundShowsControls()) hud->ShowHud();
}

bool OnlineInterfaceManager::RoundShowsControls() const {
    if (!OnLinePlayerSpawner::MovementOpen()) return false;
    const ::OnlinePauseView* pause = onlinePauseView.Get();
    const ::OnlineGameOverView* result = onlineGameOverView.Get();
    // Paused, caught or on the result screen: the way back (continue, or the next match) shows them.
    if (pause && pause->IsShown()) return false;
    return !(result && result->IsPendingOrShown());
}

void OnlineInterfaceManager::HideForcibly() {
    for (const Registered& entry : _hideForcibly)
        if (entry.component) entry.view->HideForcibly();
}

void OnlineInterfaceManager::ShowErrorMessage(std::string errorMes) {
    if (auto* view = errorView.Get())
        view->ShowError(errorMes);
    else
        engine::Log::Error(engine::Str("OnlineInterfaceManager: no error view for: ", errorMes));
}

void OnlineInterfaceManager::PrintPlayerCount(int currentCount, int maxCount) {
    if (auto* label = playerCounterText.Get())
        label->SetText(std::to_string(currentCount) + "/" + std::to_string(maxCount));
}
