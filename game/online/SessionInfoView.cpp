/*
 * Fills one session row and carries its join press to the lobby screen. Setup stores the session
 * and the screen, which JoinRoom needs, so a press before Setup does nothing. An accepted attempt
 * disables the button until the shared error-closed event, or another Setup, enables it.
 */
#include "game/online/SessionInfoView.h"

#include "engine/core/Log.h"
#include "game/online/ErrorView.h"
#include "game/online/MultiplayerView.h"

void SessionInfoView::Setup(const engine::SessionInfo& sessionInfo, MultiplayerView& multiplayer) {
    _miltiplayer = &multiplayer;
    sessionInfo_ = sessionInfo;
    playerCount = sessionInfo.playerCount;
    maxPlayers = sessionInfo.maxPlayers;
    if (sessionName) sessionName->SetText(sessionInfo.name);
    if (playerCountText) playerCountText->SetText(engine::Str(playerCount, "/", maxPlayers));
    if (regionText) regionText->SetText(sessionInfo.region);
    if (isLock) isLock->SetActive(!sessionInfo.isOpen);
    if (joinButton) {
        joinButton->SetInteractable(sessionInfo.isOpen);
        // An open session can still be full: at 4/4 the button goes off, at 3/4 it keeps the state
        // set from isOpen.
        if (playerCount == maxPlayers) joinButton->SetInteractable(false);
    }
}

void SessionInfoView::OnFirstFrame() {
    if (joinButton) {
        joinClick_ = joinButton->onClick.AddListener(*this, [this] { JoinRoom(); });
        joinButton->SetInteractable(true);
    }
    closeError_ = ErrorView::onCloseError->Add(*this, [this] { CloseError(); });
}

void SessionInfoView::OnDestroyed() {
    // The event is static and shared by the rows, so this row takes off just its own handler, by
    // the id that Add returned.
    ErrorView::onCloseError->Remove(closeError_);
    if (joinButton) joinButton->onClick.RemoveListener(joinClick_);
}

void SessionInfoView::JoinRoom() {
    // A press while another attempt runs is refused by the screen: the button stays as it was.
    if (!_miltiplayer || !_miltiplayer->JoinRoom(sessionInfo_.name)) return;
    if (joinButton) joinButton->SetInteractable(false);
}

void SessionInfoView::CloseError() {
    if (joinButton) joinButton->SetInteractable(true);
}
