#include "game/online/OnlineInterfaceManager.h"

#include "engine/core/Log.h"
#include "game/online/ErrorView.h"
#include "game/online/PreStartPlayView.h"
#include "game/online/RoomView.h"

void OnlineInterfaceManager::Init() {
    // The emote panel builds its buttons here once it lands, before the registry.
    InitForcibly();
}

void OnlineInterfaceManager::InitForcibly() {
    Register(roomView);
    Register(prestartPlayView);
    // The results, pause, emote and match HUD views join here, in that order, as they land.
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
