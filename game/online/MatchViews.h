#pragma once
// The hub's views that the room and the match flow drive, each null when the hub or the view is missing.
class PreStartPlayView;
class OnlineGameplayHUDView;
class OnlineGameOverView;
class OnlineHUD;
class RoomView;
class EmotionsHUDView;

namespace Network {

::PreStartPlayView* HubPreStartView();
::OnlineGameplayHUDView* HubGameplayHUDView();
::OnlineGameOverView* HubGameOverView();
// The on-screen controls of the current match; none before the local avatar spawned.
::OnlineHUD* HubOnlineHud();
// The emote panel of the room and the match.
::EmotionsHUDView* HubEmotionsView();

}  // namespace Network
