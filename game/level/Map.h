#pragma once
// The level builder and referee. A level scene holds one Map with its designer-placed points; its
// Gameplay hands it the level canvas and Construct builds the match on the side the player chose:
//
//   hider side:   keys, computer hiders, the player's Nibbet, an AI monster of a random type,
//                 flasks and boosters;
//   monster side: keys, computer hiders and the player's own monster, plus flasks.
//
// Map then decides the outcome: no clock limits a match; it ends when a counter reaches its end or
// when the player's hider is caught (the defeat screen follows 0.5 s later in game time). A match
// ends once: the first outcome opens the result screen and every later one (another OnMax, a
// pending defeat) is ignored, so victories and rewards are never counted twice.
//
// Construction runs over several frames (LevelBuilder.h, which builds it). A template that cannot be
// spawned (or a template or scene object that lacks what the match needs) ends the construction
// routine at that point with a logged error; what was built before stays in the scene.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/game/PointList.h"
#include "game/level/LevelBuilder.h"  // and the match's classes it names

class Map : public engine::Component {
public:
    // ---- designer fields (set in the level scene) ----
    PointList _playerSpawn;  // the hiders' spawn points; at least one is needed
    int keysesCount = 0;     // keys of the match and the key counter's maximum
    int _flaskCount = 0;
    PointList _keyPoints;  // candidate key positions, also the computer hiders' route
    PointList _flaskPoints;
    PointList _boosterPoints;
    PointList _hiderPlaces;
    engine::Ref<::EnemySpawner> _enemySpawner;

    // Raised for each key right after it is constructed.
    engine::Event<Key&> OnKeyCreated;
    // Raised once on the hider side with the player's catchable part.
    engine::Event<BaseDie&> OnPlayerCreated;

    // The last Map created (empty once it is gone).
    static Map* Instance();

    const PointList& PlayerSpawn() const { return _playerSpawn; }
    int KeysCount() const { return keysesCount; }
    int FlaskCount() const { return _flaskCount; }
    const PointList& KeyPoints() const { return _keyPoints; }
    const PointList& FlaskPoints() const { return _flaskPoints; }
    const PointList& BoosterPoints() const { return _boosterPoints; }
    ::EnemySpawner* EnemySpawner() const { return _enemySpawner.Get(); }

    // Builds the match; the caller need not await it (it returns at its first wait). A failure ends
    // it with the reason in the task (logged when nobody awaits it).
    engine::Task<void> Construct(int peopleCount, engine::Ref<GameplayHUD> gameplayHUD);

    // The outcome handlers wired to the counters and to the player's catch.
    void ShowPlayerWin();
    void ShowPlayerDefeat();
    void ShowMonsterWin();
    void ShowMonsterDefeat();

    // ---- the match while it runs ----
    const std::shared_ptr<Counter>& KeyCounter() const { return builder_.KeyCounter(); }
    const std::shared_ptr<Counter>& PeopleCounter() const { return builder_.PeopleCounter(); }
    const std::shared_ptr<CurrencyCounter>& FlaskCounter() const { return builder_.FlaskCounter(); }
    // The catchable hiders: the computer hiders in spawn order, then (hider side) the player's.
    const std::shared_ptr<HiderList>& Players() const { return builder_.Players(); }
    bool IsMonster() const { return builder_.IsMonster(); }
    bool IsMatchOver() const { return builder_.IsMatchOver(); }
    // The construction routines started by Construct and not awaited by it (flasks, boosters).
    const engine::Task<void>& FlasksTask() const { return builder_.FlasksTask(); }
    const engine::Task<void>& BoostersTask() const { return builder_.BoostersTask(); }

    void OnCreate() override;

private:
    LevelBuilder builder_{*this,
                          {_playerSpawn, keysesCount, _flaskCount, _keyPoints, _flaskPoints, _boosterPoints,
                           _hiderPlaces, _enemySpawner},
                          OnKeyCreated,
                          OnPlayerCreated,
                          {"Map", true}};
};
