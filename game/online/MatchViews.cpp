/*
 * Looks up each view from the entry point on every call and stores no pointer, so a caller gets
 * the view the hub holds at that moment and has to check it for null. The lookups share Hub(),
 * which turns a missing entry point into a null hub.
 */
#include "game/online/MatchViews.h"

#include "game/core/EntryPoint.h"
#include "game/online/OnlineInterfaceManager.h"

namespace Network {

namespace {
OnlineInterfaceManager* Hub() {
    EntryPoint* root = EntryPoint::Instance();
    return root ? root->OnlineInterfaceManager() : nullptr;
}
}  // namespace

::PreStartPlayView* HubPreStartView() {
    OnlineInterfaceManager* hub = Hub();
    return hub ? hub->PreStartPlayView() : nullptr;
}

::OnlineGameplayHUDView* HubGameplayHUDView() {
    OnlineInterfaceManager* hub = Hub();
    return hub ? hub->OnlineGameplayHUDView() : nullptr;
}

::OnlineGameOverView* HubGameOverView() {
    OnlineInterfaceManager* hub = Hub();
    return hub ? hub->OnlineGameOverView() : nullptr;
}

::OnlineHUD* HubOnlineHud() {
    OnlineInterfaceManager* hub = Hub();
    return hub ? hub->OnlineHUD() : nullptr;
}

::EmotionsHUDView* HubEmotionsView() {
    OnlineInterfaceManager* hub = Hub();
    return hub ? hub->EmotionsHUDView() : nullptr;
}

}  // namespace Network
