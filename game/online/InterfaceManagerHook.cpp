/*
 * Shows the hub's room view once, on the first frame, reaching it from the entry point with a null
 * check at each step.
 */
#include "game/online/InterfaceManagerHook.h"

#include "engine/core/Log.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/core/EntryPoint.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/RoomView.h"

void InterfaceManagerHook::OnFirstFrame() {
    EntryPoint* root = EntryPoint::Instance();
    OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr;
    RoomView* room = hub ? hub->RoomView() : nullptr;
    if (!room) {
        engine::Log::Warning("InterfaceManagerHook: no online interface with a room view");
        return;
    }
    room->ShowRoomView();
    NetworkManager* service = NetworkManager::Instance();
    engine::NetworkRunner* runner = service ? service->Runner() : nullptr;
    // Without a service or a runner the label gets an empty text, so no earlier name stays on it.
    if (auto* label = room->roomNameText.Get())
        label->SetText(runner ? runner->GetSessionInfo().name : std::string());
}
