/*
 * Carries out a player record's remote calls on the peers they reach. Small setters write the
 * networked fields, while StartLoading() and EndLoading() drive the local App's loading screen and
 * leave the shared load check to the master client.
 */
#include "game/sessionflow/SPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/sessionflow/App.h"

using engine::Log;

void SPlayer::OnSpawned() {
    _app = App::FindInstance();
    if (engine::NetworkRunner* runner = Runner()) Transform().SetParent(&runner->Transform(), true);
}

void SPlayer::OnNetworkTick() {
    const bool down = engine::InputDevices::Of(GetWorld()).GetKeyboard().IsPressed(engine::Key::F3);
    // Only the change from up to down counts: held over three ticks, F3 sends one call.
    const bool pressed = down && !f3Down_;
    f3Down_ = down;
    if (pressed) RPC_asdas();
}

void SPlayer::Asdas() { Log::Info("okkkkkkkkkk"); }

void SPlayer::SetIsReady(bool ready) { Ready = ready; }

void SPlayer::SetName(engine::NetworkString<32> name) { Name = name; }

void SPlayer::StartLoading() {
    App* app = _app.Get();
    if (!app) return;
    app->ControlLoadingScreen(true);
    engine::NetworkRunner* runner = Runner();
    // LoadMap() calls once per record, so with 4 records this runs four times; StartLoadCheck()
    // ignores the repeats while the check runs.
    if (runner && runner->IsSharedModeMasterClient()) app->StartLoadCheck();
}

void SPlayer::EndLoading() {
    App* app = _app.Get();
    if (!app) return;
    app->ControlLoadingScreen(false);
    engine::NetworkRunner* runner = Runner();
    if (runner && runner->IsSharedModeMasterClient()) app->StopLoadCheck();
}
