#include "game/online/LeaveOnline.h"

#include "engine/core/Log.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/core/Scenes.h"
#include "game/online/NetworkManager.h"

void LeaveForOnlineLobby() {
    // The runner may already be gone (a failed connection); the way back to the lobby still works.
    if (NetworkManager* service = NetworkManager::Instance())
        if (engine::NetworkRunner* runner = service->Runner())
            runner->Shutdown(true, engine::ShutdownReason::Ok).Forget();
    if (EntryPoint* root = EntryPoint::Instance()) {
        if (SceneLoader* loader = root->SceneLoader())
            loader->LoadScene(Scenes::OnlineLobby);
        else
            engine::Log::Error("LeaveForOnlineLobby: no scene loader");
    }
}
