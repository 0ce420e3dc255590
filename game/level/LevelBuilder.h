#pragma once
// How a level's match is built and refereed, for the component that holds the level's points: the
// offline Map and the networked copy of it (OnlineMap) build the same match through one builder,
// from the same kinds of designer fields, with the same random draws in the same order. The holder
// gives the builder references to its fields and events; the builder lives as the holder's member,
// so it never outlives what it refers to.
//
//   hider side:   keys, computer hiders, the player's Nibbet, an AI monster of a random type,
//                 flasks and boosters;
//   monster side: keys, computer hiders and the player's own monster, plus flasks.
//
// A match ends once: the first outcome opens the result screen and every later one is ignored.
// Construction runs over several frames; a template that cannot be spawned (or a template or scene
// object that lacks what the match needs) ends it at that point with a logged error, and what was
// built before stays in the scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/game/PointList.h"

class BaseDie;
class EntryPoint;
namespace PrefabManagement {
class ObjectSpawnerSystem;
}
class Counter;
class CurrencyCounter;
class EnemySpawner;
class GameOver;
class GameplayHUD;
class HUD;
class Key;
class PlayerDie;

// The holder's designer fields, as the builder reads them when it builds.
struct LevelPoints {
    const PointList& playerSpawn;
    const int& keysCount;
    const int& flaskCount;
    const PointList& keyPoints;
    const PointList& flaskPoints;
    const PointList& boosterPoints;
    const PointList& hiderPlaces;
    const engine::Ref<EnemySpawner>& enemySpawner;
};

class LevelBuilder {
public:
    struct Options {
        std::string name;         // the holder's name in log lines ("Map")
        bool dressHiders = true;  // the player and the computer hiders wear their outfits
    };

    LevelBuilder(engine::Component& holder, LevelPoints points, engine::Event<Key&>& onKeyCreated,
                 engine::Event<BaseDie&>& onPlayerCreated, Options options);
    LevelBuilder(const LevelBuilder&) = delete;
    LevelBuilder& operator=(const LevelBuilder&) = delete;

    engine::Task<void> Construct(int peopleCount, engine::Ref<GameplayHUD> gameplayHUD);

    void ShowPlayerWin();
    void ShowPlayerDefeat();
    void ShowMonsterWin();
    void ShowMonsterDefeat();

    const std::shared_ptr<Counter>& KeyCounter() const { return keyCounter_; }
    const std::shared_ptr<Counter>& PeopleCounter() const { return peopleCounter_; }
    const std::shared_ptr<CurrencyCounter>& FlaskCounter() const { return flaskCounter_; }
    const std::shared_ptr<HiderList>& Players() const { return players_; }
    bool IsMonster() const { return isMonster_; }
    bool IsMatchOver() const { return matchOver_; }
    const engine::Task<void>& FlasksTask() const { return flasks_; }
    const engine::Task<void>& BoostersTask() const { return boosters_; }

private:
    engine::Task<std::shared_ptr<Counter>> CreateKeys();
    engine::Task<std::vector<engine::Ref<BaseDie>>> CreatePeoples(int peopleCount,
                                                                  std::shared_ptr<Counter> peopleCounter);
    PlayerDie& CreatePlayer(const std::shared_ptr<Counter>& peopleCounter, HUD& hud);
    void CreateMonster(HUD& hud);
    void CreateEnemies(const std::shared_ptr<HiderList>& players);
    engine::Task<void> CreateFlasks(std::shared_ptr<CurrencyCounter> flaskCounter);
    engine::Task<void> CreateBoosters();
    void Dress(engine::Entity& hider) const;

    // What the next step needs; its absence ends the construction routine with the reason.
    template <class T>
    T& Need(T* object, std::string_view what) const;
    template <class T>
    T& Spawned(const engine::Ref<T>& spawned, const char* key) const;
    EntryPoint& Root() const;
    PrefabManagement::ObjectSpawnerSystem& Spawner() const;
    engine::Entity& RandomSpawnPoint(const PointList& spawns) const;

    void InvokeShowPlayerDefeat();
    // Opens the result screen for the first outcome only; false when the match has already ended.
    bool ShowResult(bool isVictory, bool isMonster);

    engine::Component& holder_;
    LevelPoints points_;
    engine::Event<Key&>& onKeyCreated_;
    engine::Event<BaseDie&>& onPlayerCreated_;
    Options options_;

    std::shared_ptr<Counter> keyCounter_;
    std::shared_ptr<Counter> peopleCounter_;
    std::shared_ptr<CurrencyCounter> flaskCounter_;
    std::shared_ptr<HiderList> players_;
    engine::Ref<::GameOver> gameOver_;
    bool isMonster_ = false;
    bool matchOver_ = false;
    engine::Task<void> flasks_;
    engine::Task<void> boosters_;
};
