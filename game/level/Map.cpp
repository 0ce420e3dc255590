#include "game/level/Map.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounter.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/game/PointOrder.h"
#include "game/hud/CatcherView.h"
#include "game/hud/CounterView.h"
#include "game/hud/GameOver.h"
#include "game/hud/GameplayHUD.h"
#include "game/hud/HUD.h"
#include "game/level/Flask.h"
#include "game/level/Key.h"
#include "game/monster/EnemySpawner.h"
#include "game/monster/PlayerMonsterVision.h"
#include "game/people/People.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "game/player/ThirdPersonController.h"
#include "game/rules/Booster.h"
#include "game/rules/BoostersConfig.h"
#include "game/rules/Counter.h"
#include "game/rules/PeopleDie.h"
#include "game/rules/PlayerDie.h"
#include "game/services/GamesService.h"

namespace {

engine::PerWorld<engine::Ref<Map>> gInstance;  // the last map made in each world

constexpr float kDefeatDelay = 0.5f;
const glm::quat kNoRotation(1, 0, 0, 0);

// What the next step needs; its absence ends the construction routine with the reason.
template <class T>
T& Require(T* object, std::string_view what) {
    if (!object) throw std::runtime_error(engine::Str("Map: ", what));
    return *object;
}

EntryPoint& Root() { return Require(EntryPoint::Instance(), "no composition root is running"); }

PrefabManagement::ObjectSpawnerSystem& Spawner() {
    return Require(Root().ObjectSpawner(), "the composition root has no object spawner");
}

// The spawned root component, or the end of the routine when the template gave nothing.
template <class T>
T& Spawned(const engine::Ref<T>& spawned, const char* key) {
    return Require(spawned.Get(),
                   engine::Str("the template '", key, "' could not be spawned; construction stops here"));
}

engine::Entity& RandomSpawnPoint(const PointList& spawns) {
    if (spawns.empty()) throw std::runtime_error("Map: the level has no player spawn point");
    const int index = engine::Random::Range(0, static_cast<int>(spawns.size()));
    return Require(spawns[index].Get(), "a player spawn point is gone");
}

// Dresses a hider; a model without outfits stays as it is.
void Dress(engine::Entity& hider) {
    if (auto* skin = hider.GetComponentInChildren<CustomSkinActivator>())
        skin->Init();
    else
        engine::Log::Warning(engine::Str("Map: '", hider.Name(), "' has no outfit to dress"));
}

void ReportAchievement(AchivTypes type) {
    if (EntryPoint* root = EntryPoint::Instance())
        if (GamesService* games = root->GamesService()) games->AddAchievement(type);
}

}  // namespace

Map* Map::Instance() { return gInstance->Get(); }

void Map::OnCreate() { *gInstance = this; }

engine::Task<void> Map::Construct(int peopleCount, engine::Ref<GameplayHUD> gameplayHUD) {
    engine::Ref<Map> self = this;
    GetEntity().SetActive(true);
    // Keys first; their counter is the match's.
    engine::Task<std::shared_ptr<Counter>> keys = CreateKeys();
    std::shared_ptr<Counter> keyCounter = co_await keys;
    if (!self) co_return;
    _keyCounter = keyCounter;
    GameplayHUD& canvas = Require(gameplayHUD.Get(), "the level canvas is gone");
    Require(canvas.KeyCounter(), "the level canvas has no key counter view").Construct(_keyCounter);
    _gameOver = canvas.GameOver();
    Require(_gameOver.Get(), "the level canvas has no result screen");
    EntryPoint& root = Root();
    _isMonster = root.GameplayType == GameplayType::Monster;
    // The level's flask display shows the saved total plus the flasks taken here.
    peopleCounter_ = std::make_shared<Counter>(peopleCount, peopleCount);
    flaskCounter_ = std::make_shared<CurrencyCounter>(root.Progress().globalProgress.hardCurrency);
    const engine::ObjectTemplate& hudTemplate =
        Require(root.PlayerHud(), "the composition root has no HUD template");
    HUD& hud = Require(hudTemplate.Instantiate<HUD>(GetWorld()), "the HUD template has no HUD at its root");
    engine::Ref<HUD> hudRef = &hud;
    _gameOver->Construct(_keyCounter, peopleCounter_, hud, flaskCounter_);
    engine::Task<std::vector<engine::Ref<BaseDie>>> peoples = CreatePeoples(peopleCount, peopleCounter_);
    std::vector<engine::Ref<BaseDie>> computerHiders = co_await peoples;
    if (!self) co_return;
    players_ = std::make_shared<HiderList>(std::move(computerHiders));
    HUD& playerHud = Require(hudRef.Get(), "the HUD is gone");
    if (_isMonster) {
        CreateMonster(playerHud);
    } else {
        PlayerDie& player = CreatePlayer(peopleCounter_, playerHud);
        players_->emplace_back(&player);  // always the last entry
        OnPlayerCreated.Raise(player);
    }
    GameplayHUD& views = Require(gameplayHUD.Get(), "the level canvas is gone");
    Require(views.PeopleCounter(), "the level canvas has no hider counter view").Construct(peopleCounter_);
    Require(views.Catcher(), "the level canvas has no caught feed").Construct(peopleCounter_);
    Require(views.FlaskCounter(), "the level canvas has no flask view")
        .Construct(flaskCounter_, PriceType::HardCurrency);
    // The AI monster, flasks and boosters are still being placed when this returns.
    CreateEnemies(players_);
    flasks_ = CreateFlasks(flaskCounter_);
    flasks_.Forget();
    boosters_ = CreateBoosters();
    boosters_.Forget();
}

engine::Task<std::shared_ptr<Counter>> Map::CreateKeys() {
    engine::Ref<Map> self = this;
    const PointList chosen = ShufflePoints(_keyPoints, keysesCount);
    // The maximum stays keysesCount even with fewer points: those hiders cannot win by keys.
    auto counter = std::make_shared<Counter>(0, keysesCount);
    PrefabManagement::ObjectSpawnerSystem& spawner = Spawner();
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawnerRef = &spawner;
    for (const engine::Ref<engine::Entity>& point : chosen) {
        const glm::vec3 at = Require(point.Get(), "a key point is gone").Transform().Position();
        engine::Task<engine::Ref<Key>> spawning =
            Require(spawnerRef.Get(), "the object spawner is gone")
                .Spawn<Key>(PrefabKeys::GameplayKeys::Key, at, kNoRotation);
        engine::Ref<Key> spawned = co_await spawning;
        if (!self) co_return counter;
        Key& key = Spawned(spawned, PrefabKeys::GameplayKeys::Key);
        key.Construct(counter);
        OnKeyCreated.Raise(key);
    }
    co_return counter;
}

engine::Task<std::vector<engine::Ref<BaseDie>>> Map::CreatePeoples(int peopleCount,
                                                                   std::shared_ptr<Counter> peopleCounter) {
    engine::Ref<Map> self = this;
    std::vector<engine::Ref<BaseDie>> hiders;
    // The player's own monster takes no hider's place, so the monster side has one more.
    const int count = _isMonster ? peopleCount + 1 : peopleCount;
    const int routeLength = static_cast<int>(_keyPoints.size());
    int routeStart = engine::Random::Range(0, routeLength - 1);
    PrefabManagement::ObjectSpawnerSystem& spawner = Spawner();
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawnerRef = &spawner;
    for (int i = 0; i < count - 1; ++i) {
        glm::vec3 at = RandomSpawnPoint(_playerSpawn).Transform().Position();
        at.x += static_cast<float>(engine::Random::Range(-1, 1));
        at.z += static_cast<float>(engine::Random::Range(-1, 1));
        engine::Task<engine::Ref<People>> spawning =
            Require(spawnerRef.Get(), "the object spawner is gone")
                .Spawn<People>(PrefabKeys::GameplayKeys::People, at, kNoRotation);
        engine::Ref<People> spawned = co_await spawning;
        if (!self) co_return hiders;
        People& people = Spawned(spawned, PrefabKeys::GameplayKeys::People);
        people.Construct(_keyPoints, _hiderPlaces, _keyCounter, routeStart, i);
        PeopleDie& die = Require(people.GetEntity().GetComponentInChildren<PeopleDie>(),
                                 "the 'People' template has no PeopleDie");
        hiders.emplace_back(&die);
        die.Construct(peopleCounter);
        Dress(die.GetEntity());
        routeStart += engine::Random::Range(1, 3);
        if (routeStart >= routeLength) routeStart = 0;
    }
    co_return hiders;
}

PlayerDie& Map::CreatePlayer(const std::shared_ptr<Counter>& peopleCounter, HUD& hud) {
    const engine::Transform& spawn = RandomSpawnPoint(_playerSpawn).Transform();
    const engine::ObjectTemplate& hiderTemplate =
        Require(Root().Player(), "the composition root has no hider template");
    engine::Entity& character =
        Require(hiderTemplate.Instantiate(GetWorld(), spawn.Position(), spawn.Rotation()),
                "the hider template made nothing");
    PlayerDie& die =
        Require(character.GetComponentInChildren<PlayerDie>(), "the hider template has no PlayerDie");
    die.Construct(peopleCounter);
    ThirdPersonController& controller =
        Require(die.GetEntity().GetComponentInChildren<ThirdPersonController>(),
                "the hider template has no ThirdPersonController");
    die.OnDie.AddListener(*this, [this] { ShowPlayerDefeat(); });
    Dress(die.GetEntity());
    hud.Construct(controller, true);
    _keyCounter->OnMax.Add(*this, [this] { ShowPlayerWin(); });
    return die;
}

void Map::CreateMonster(HUD& hud) {
    const engine::ObjectTemplate& monsterTemplate =
        Require(Root().CurrentMonster(), "no playable monster template for the chosen monster");
    const engine::Transform& pose =
        Require(_enemySpawner.Get(), "the level has no enemy spawner to place the monster at").Transform();
    engine::Entity& monster =
        Require(monsterTemplate.Instantiate(GetWorld(), pose.Position(), pose.Rotation()),
                "the monster template made nothing");
    ThirdPersonController& controller = Require(monster.GetComponentInChildren<ThirdPersonController>(),
                                                "the monster template has no ThirdPersonController");
    hud.Construct(controller, true);
    Require(monster.GetComponent<PlayerMonsterVision>(),
            "the monster template has no PlayerMonsterVision at its root")
        .Construct(players_);
    peopleCounter_->OnMin.Add(*this, [this] { ShowMonsterWin(); });
    _keyCounter->OnMax.Add(*this, [this] { ShowMonsterDefeat(); });
}

void Map::CreateEnemies(const std::shared_ptr<HiderList>& players) {
    if (_isMonster) return;
    // Each of the eleven monster types (1 to 11) is equally likely.
    const auto type = static_cast<MonsterType>(engine::Random::Range(1, 12));
    Require(_enemySpawner.Get(), "the level has no enemy spawner").Spawn(players, _keyCounter, type);
}

engine::Task<void> Map::CreateFlasks(std::shared_ptr<CurrencyCounter> flaskCounter) {
    engine::Ref<Map> self = this;
    const PointList chosen = ShufflePoints(_flaskPoints, _flaskCount);
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawnerRef = &Spawner();
    for (const engine::Ref<engine::Entity>& point : chosen) {
        const engine::Transform& pose = Require(point.Get(), "a flask point is gone").Transform();
        engine::Task<engine::Ref<Flask>> spawning =
            Require(spawnerRef.Get(), "the object spawner is gone")
                .Spawn<Flask>(PrefabKeys::GameplayKeys::Flask, pose.Position(), pose.Rotation());
        engine::Ref<Flask> spawned = co_await spawning;
        if (!self) co_return;
        Spawned(spawned, PrefabKeys::GameplayKeys::Flask).Construct(flaskCounter);
    }
}

engine::Task<void> Map::CreateBoosters() {
    if (_isMonster) co_return;
    engine::Ref<Map> self = this;
    const BoostersConfig& config =
        Require(Root().BoosterConfig(), "the composition root has no booster configuration");
    const std::vector<BoostConfigData> boosts = config.boosters;  // kept across the waits
    // Draws from 0 to 99 tie often; ties keep the list's order.
    const PointList chosen = OrderPoints(_boosterPoints, static_cast<int>(boosts.size()),
                                         [] { return engine::Random::Range(0, 100); });
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawnerRef = &Spawner();
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const engine::Transform& pose = Require(chosen[i].Get(), "a booster point is gone").Transform();
        engine::Task<engine::Ref<Booster>> spawning =
            Require(spawnerRef.Get(), "the object spawner is gone")
                .Spawn<Booster>(PrefabKeys::GameplayKeys::Booster, pose.Position(), pose.Rotation());
        engine::Ref<Booster> spawned = co_await spawning;
        if (!self) co_return;
        Spawned(spawned, PrefabKeys::GameplayKeys::Booster).Construct(boosts[i]);
    }
}

bool Map::ShowResult(bool isVictory, bool isMonster) {
    if (matchOver_) return false;
    matchOver_ = true;
    if (auto* gameOver = _gameOver.Get())
        gameOver->ShowGameOver(isVictory, isMonster);
    else
        engine::Log::Error("Map: the result screen is gone; the outcome cannot be shown");
    return true;
}

void Map::ShowPlayerWin() {
    if (ShowResult(true, false)) ReportAchievement(AchivTypes::NibbetWin);
}

void Map::ShowPlayerDefeat() {
    if (matchOver_) return;
    ReportAchievement(AchivTypes::Defeat);
    Invoke([this] { InvokeShowPlayerDefeat(); }, kDefeatDelay);
}

void Map::InvokeShowPlayerDefeat() { ShowResult(false, false); }

void Map::ShowMonsterWin() {
    if (ShowResult(true, true)) ReportAchievement(AchivTypes::GlimmokWin);
}

void Map::ShowMonsterDefeat() {
    if (ShowResult(false, true)) ReportAchievement(AchivTypes::Defeat);
}
