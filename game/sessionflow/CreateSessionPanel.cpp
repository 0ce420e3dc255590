/*
 * Forwards the create button to the App and keeps a clamped player count that it passes to no one.
 */
#include "game/sessionflow/CreateSessionPanel.h"

#include "engine/core/Entity.h"
#include "game/sessionflow/App.h"

void CreateSessionPanel::OnCreate() { _app = App::FindInstance(); }

void CreateSessionPanel::Show() { GetEntity().SetActive(true); }

void CreateSessionPanel::Hide() { GetEntity().SetActive(false); }

void CreateSessionPanel::OnDecreaseMaxPlayers() {
    if (_maxPly > 2) --_maxPly;
}

// Still steps at 15, so the count stops at 16.
void CreateSessionPanel::OnIncreaseMaxPlayers() {
    if (_maxPly <= 15) ++_maxPly;
}

void CreateSessionPanel::OnCreateSession() {
    if (!_app) _app = App::FindInstance();
    if (App* app = _app.Get()) app->CreateSession(nullptr);
}
