#pragma once
// A networked copy of the level builder: the offline Map's rules, fields and outcome on a behaviour
// of a networked object. It declares no networked state and no remote calls, so every peer that
// calls Construct builds a match of its own, exactly as Map does, except that neither the player's
// character nor the computer hiders are dressed: they keep their templates' look. Nothing in the
// game constructs it (the online match is built by OnLinePlayerSpawner from the offline Map); a
// scene that holds one only makes it the world's OnlineMap::Instance while it lives.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "game/game/PointList.h"
#include "game/level/LevelBuilder.h"

class BaseDie;
class EnemySpawner;
class GameplayHUD;
class Key;

class OnlineMap : public engine::NetworkBehaviour {
public:
    // ---- designer fields, as the offline Map's ----
    PointList _playerSpawn;
    int _keysCount = 0;  // keys of the match and the key counter's maximum
    int _flaskCount = 0;
    PointList _keyPoints;
    PointList _flaskPoints;
    PointList _boosterPoints;
    PointList _hiderPlaces;
    engine::Ref<::EnemySpawner> _enemySpawner;

    engine::Event<Key&> OnKeyCreated;
    engine::Event<BaseDie&> OnPlayerCreated;

    // The last OnlineMap created in this world while it lives; empty once its scene has gone.
    static OnlineMap* Instance();

    const PointList& PlayerSpawn() const { return _playerSpawn; }
    ::EnemySpawner* EnemySpawner() const { return _enemySpawner.Get(); }

    // Builds the match on this peer alone, as Map::Construct does.
    engine::Task<void> Construct(int peopleCount, engine::Ref<GameplayHUD> gameplayHUD);
    // The HUD is wired by Construct; this hook has nothing to add.
    void ConstructHud(GameplayHUD&) {}

    void ShowPlayerWin() { builder_.ShowPlayerWin(); }
    void ShowPlayerDefeat() { builder_.ShowPlayerDefeat(); }
    void ShowMonsterWin() { builder_.ShowMonsterWin(); }
    void ShowMonsterDefeat() { builder_.ShowMonsterDefeat(); }

    // The match while it runs.
    const std::shared_ptr<Counter>& KeyCounter() const { return builder_.KeyCounter(); }
    const std::shared_ptr<Counter>& PeopleCounter() const { return builder_.PeopleCounter(); }
    const std::shared_ptr<HiderList>& Players() const { return builder_.Players(); }
    bool IsMatchOver() const { return builder_.IsMatchOver(); }
    const engine::Task<void>& FlasksTask() const { return builder_.FlasksTask(); }
    const engine::Task<void>& BoostersTask() const { return builder_.BoostersTask(); }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    LevelBuilder builder_{*this,
                          {_playerSpawn, _keysCount, _flaskCount, _keyPoints, _flaskPoints, _boosterPoints,
                           _hiderPlaces, _enemySpawner},
                          OnKeyCreated,
                          OnPlayerCreated,
                          {"OnlineMap", false}};
};
