/*
 * Accepts or refuses a reported catch and applies it to this avatar. The remote call lands in
 * PlayerDie, which checks the sender through MayReport, plays the sound, lets Die record the catch
 * once and raises the caught name.
 */
#include "game/online/OnlinePlayerDie.h"

#include "engine/core/Log.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/audio/AudioPooler.h"
#include "game/audio/SoundType.h"
#include "game/core/EntryPoint.h"
#include "game/online/OnlineConfigurationPlayer.h"
#include "game/online/OnlinePlayerMonsterEat.h"

void OnlinePlayerDie::Die() {
    if (_isDie) return;
    _isDie = true;
    onCatchPlayer->Raise(StateAuthority());
    OnDie.Invoke();
}

bool OnlinePlayerDie::MayReport(engine::PlayerRef source) const {
    // Checked first because MonsterOwner returns None when it finds no monster, and a source of
    // None would then match it.
    if (source.IsNone()) return false;
    if (source == StateAuthority()) return true;
    return source == OnlinePlayerMonsterEat::MonsterOwner(GetWorld());
}

void OnlinePlayerDie::PlayerDie(engine::PlayerRef playerRef, const engine::RpcInfo& info) {
    if (!MayReport(info.source) || playerRef != StateAuthority()) {
        engine::Log::Warning("OnlinePlayerDie: a catch report from a peer that may not send it is refused");
        return;
    }
    if (EntryPoint* root = EntryPoint::Instance())
        if (AudioPooler* audio = root->AudioPooler()) audio->PlaySound(SoundType::Monster);
    Die();
    const engine::NetworkRunner* runner = Runner();
    // Without a runner the local player is unknown, so no name is raised.
    if (runner && playerRef != runner->LocalPlayer()) {
        const OnlineConfigurationPlayer* config = _onlineConfigurationPlayer.Get();
        onShowCatchedPlayer->Raise(config ? config->NicknameText() : std::string());
    }
}
