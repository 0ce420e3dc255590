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
// Construction runs over several frames. A template that cannot be spawned (or a template or scene
// object that lacks what the match needs) ends the construction routine at that point with a logged
// error; what was built before stays in the scene.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/game/PointList.h"

class BaseDie;
class Counter;
class CurrencyCounter;
class EnemySpawner;
class GameOver;
class GameplayHUD;
class HUD;
class Key;
class PlayerDie;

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
    const std::shared_ptr<Counter>& KeyCounter() const { return _keyCounter; }
    const std::shared_ptr<Counter>& PeopleCounter() const { return peopleCounter_; }
    const std::shared_ptr<CurrencyCounter>& FlaskCounter() const { return flaskCounter_; }
    // The catchable hiders: the computer hiders in spawn order, then (hider side) the player's.
    const std::shared_ptr<HiderList>& Players() const { return players_; }
    bool IsMonster() const { return _isMonster; }
    bool IsMatchOver() const { return matchOver_; }
    // The construction routines started by Construct and not awaited by it (flasks, boosters).
    const engine::Task<void>& FlasksTask() const { return flasks_; }
    const engine::Task<void>& BoostersTask() const { return boosters_; }

    void OnCreate() override;

private:
    engine::Task<std::shared_ptr<Counter>> CreateKeys();
    engine::Task<std::vector<engine::Ref<BaseDie>>> CreatePeoples(int peopleCount,
                                                                  std::shared_ptr<Counter> peopleCounter);
    PlayerDie& CreatePlayer(const std::shared_ptr<Counter>& peopleCounter, HUD& hud);
    void CreateMonster(HUD& hud);
    void CreateEnemies(const std::shared_ptr<HiderList>& players);
    engine::Task<void> CreateFlasks(std::shared_ptr<CurrencyCounter> flaskCounter);
    engine::Task<void> CreateBoosters();

    void InvokeShowPlayerDefeat();
    // Opens the result screen for the first outcome only; false when the match has already ended.
    bool ShowResult(bool isVictory, bool isMonster);

    std::shared_ptr<Counter> _keyCounter;
    std::shared_ptr<Counter> peopleCounter_;
    std::shared_ptr<CurrencyCounter> flaskCounter_;
    std::shared_ptr<HiderList> players_;
    engine::Ref<::GameOver> _gameOver;
    bool _isMonster = false;
    bool matchOver_ = false;
    engine::Task<void> flasks_;
    engine::Task<void> boosters_;
};
