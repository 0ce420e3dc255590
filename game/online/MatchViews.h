#pragma once
// The hub's views that the match flow drives, each null when the hub or the view is missing.
class PreStartPlayView;
class OnlineGameplayHUDView;
class OnlineGameOverView;
class OnlineHUD;
class RoomView;

namespace Network {

::PreStartPlayView* HubPreStartView();
::OnlineGameplayHUDView* HubGameplayHUDView();
::OnlineGameOverView* HubGameOverView();
// The on-screen controls of the current match; none before the local avatar spawned.
::OnlineHUD* HubOnlineHud();

}  // namespace Network
