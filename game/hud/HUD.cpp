#include "game/hud/HUD.h"

#include "engine/core/World.h"
#include "game/core/EntryPoint.h"
#include "game/hud/MenuExit.h"

void HUD::LockCursor(bool locked) {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    if (locked)
        root->Cursor().Lock();
    else
        root->Cursor().Unlock();
}

void HUD::Pause() {
    if (GetWorld().TimeScale() == 0.0f || !_canDoPause) return;
    _isPause = true;
    GetWorld().SetTimeScale(0.0f);
    if (_pausePanel) _pausePanel->SetActive(true);
    LockCursor(false);
}

void HUD::Continue() {
    if (!_isPause) return;
    _isPause = false;
    GetWorld().SetTimeScale(1.0f);
    if (_pausePanel) _pausePanel->SetActive(false);
    LockCursor(true);
}

void HUD::LoadMenu() {
    if (_pauseMenuButton) {
        if (!_pauseMenuButton->Interactable()) return;  // already leaving
        _pauseMenuButton->SetInteractable(false);
    }
    LeaveForMenu(GetWorld(), true);
}

void HUD::SetMobileActive(bool isActive) {
    if (!_virtualButtons) return;
    _virtualButtons->GetEntity().SetActive(isActive);
    if (!isActive) _virtualButtons->ResetJoystick();
}

void HUD::ResetJoystick() {
    if (_virtualButtons) _virtualButtons->ResetJoystick();
}
