/*
 * Builds an offline or similar match step by step and then decides its outcome. Construct awaits
 * the keys and the computer hiders, creates the player's character on the chosen side, connects
 * the canvas views, and leaves flasks and boosters to finish on their own. The key and hider
 * counters are shared by the characters, the views and the result handlers, so they must exist
 * before whatever receives them. The counters' limits and the player's death lead to ShowResult,
 * which accepts one outcome per match.
 */
#include "game/level/LevelBuilder.h"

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

// The wait between the player's death and the result screen, passed to the holder's Invoke.
constexpr float kDefeatDelay = 0.5f;
const glm::quat kNoRotation(1, 0, 0, 0);

// Does nothing when the composition root or the games service is absent, so a result never depends
// on achievements.
void ReportAchievement(AchivTypes type) {
    if (EntryPoint* root = EntryPoint::Instance())
        if (GamesService* games = root->GamesService()) games->AddAchievement(type);
}

}  // namespace

// The holder and the two events are passed by reference and belong to the caller; they have to
// outlive the use made of them here.
LevelBuilder::LevelBuilder(engine::Component& holder, LevelPoints points, engine::Event<Key&>& onKeyCreated,
                           engine::Event<BaseDie&>& onPlayerCreated, Options options)
    : holder_(holder),
      points_(points),
      onKeyCreated_(onKeyCreated),
      onPlayerCreated_(onPlayerCreated),
      options_(std::move(options)) {}

template <class T>
T& LevelBuilder::Need(T* object, std::string_view what) const {
    // Turns a null pointer into an exception prefixed with the builder's name, which ends the
    // routine that asked. It also serves after waits, to recheck objects that may have gone.
    if (!object) throw std::runtime_error(engine::Str(options_.name, ": ", what));
    return *object;
}

// The spawned root component, or the end of the routine when the template gave nothing.
template <class T>
T& LevelBuilder::Spawned(const engine::Ref<T>& spawned, const char* key) const {
    // The message is a temporary string that lives until Need returns, long enough for the view
    // passed to it.
    return Need(spawned.Get(),
                engine::Str("the template '", key, "' could not be spawned; construction stops here"));
}

EntryPoint& LevelBuilder::Root() const {
    return Need(EntryPoint::Instance(), "no composition root is running");
}

PrefabManagement::ObjectSpawnerSystem& LevelBuilder::Spawner() const {
    return Need(Root().ObjectSpawner(), "the composition root has no object spawner");
}

engine::Entity& LevelBuilder::RandomSpawnPoint(const PointList& spawns) const {
    if (spawns.empty())
        throw std::runtime_error(engine::Str(options_.name, ": the level has no player spawn point"));
    // The upper bound is left out: three points give an index from 0 to 2. Draws are independent,
    // so several characters can get the same point.
    const int index = engine::Random::Range(0, static_cast<int>(spawns.size()));
    return Need(spawns[index].Get(), "a player spawn point is gone");
}

// Dresses a hider; a model without outfits stays as it is. A builder told not to dress leaves
// every hider in its template's look.
void LevelBuilder::Dress(engine::Entity& hider) const {
    if (!options_.dressHiders) return;
    if (auto* skin = hider.GetComponentInChildren<CustomSkinActivator>())
        skin->Init();
    else
        engine::Log::Warning(engine::Str(options_.name, ": '", hider.Name(), "' has no outfit to dress"));
}

engine::Task<void> LevelBuilder::Construct(int peopleCount, engine::Ref<GameplayHUD> gameplayHUD) {
    // Guards the waits below: once the holder is gone, the routine returns without touching its
    // members.
    engine::Ref<engine::Component> self = &holder_;
    holder_.GetEntity().SetActive(true);
    // Keys first; their counter is the match's.
    engine::Task<std::shared_ptr<Counter>> keys = CreateKeys();
    std::shared_ptr<Counter> keyCounter = co_await keys;
    if (!self) co_return;
    // Must be set before the hiders and the player are created, because CreatePeoples and
    // CreatePlayer read it from the member.
    keyCounter_ = keyCounter;
    GameplayHUD& canvas = Need(gameplayHUD.Get(), "the level canvas is gone");
    Need(canvas.KeyCounter(), "the level canvas has no key counter view").Construct(keyCounter_);
    gameOver_ = canvas.GameOver();
    // Checked now, so a match is not built that would have nowhere to show its result.
    Need(gameOver_.Get(), "the level canvas has no result screen");
    EntryPoint& root = Root();
    // Has to be known before CreatePeoples, which spawns one more computer hider on the monster
    // side.
    isMonster_ = root.GameplayType == GameplayType::Monster;
    // The level's flask display shows the saved total plus the flasks taken here.
    peopleCounter_ = std::make_shared<Counter>(peopleCount, peopleCount);
    flaskCounter_ = std::make_shared<CurrencyCounter>(root.Progress().globalProgress.hardCurrency);
    const engine::ObjectTemplate& hudTemplate =
        Need(root.PlayerHud(), "the composition root has no HUD template");
    HUD& hud =
        Need(hudTemplate.Instantiate<HUD>(holder_.GetWorld()), "the HUD template has no HUD at its root");
    // The plain reference is valid only up to the next wait; this one is checked again afterwards.
    engine::Ref<HUD> hudRef = &hud;
    gameOver_->Construct(keyCounter_, peopleCounter_, hud, flaskCounter_);
    engine::Task<std::vector<engine::Ref<BaseDie>>> peoples = CreatePeoples(peopleCount, peopleCounter_);
    std::vector<engine::Ref<BaseDie>> computerHiders = co_await peoples;
    if (!self) co_return;
    // Shared rather than copied out: the player's monster or the enemy spawner receives this same
    // list. It must therefore exist before CreateMonster and contain the player before
    // CreateEnemies.
    players_ = std::make_shared<HiderList>(std::move(computerHiders));
    HUD& playerHud = Need(hudRef.Get(), "the HUD is gone");
    if (isMonster_) {
        CreateMonster(playerHud);
    } else {
        PlayerDie& player = CreatePlayer(peopleCounter_, playerHud);
        players_->emplace_back(&player);  // always the last entry
        // Raised after CreatePlayer has connected the character and after it has joined the list,
        // so listeners get a finished player.
        onPlayerCreated_.Raise(player);
    }
    // Looked up again because the canvas may have been destroyed while the hiders were spawning.
    GameplayHUD& views = Need(gameplayHUD.Get(), "the level canvas is gone");
    Need(views.PeopleCounter(), "the level canvas has no hider counter view").Construct(peopleCounter_);
    Need(views.Catcher(), "the level canvas has no caught feed").Construct(peopleCounter_);
    Need(views.FlaskCounter(), "the level canvas has no flask view")
        .Construct(flaskCounter_, PriceType::HardCurrency);
    // The AI monster, flasks and boosters are still being placed when this returns.
    CreateEnemies(players_);
    // Held in a member and not awaited, so a failure while placing flasks does not undo or delay
    // the match.
    flasks_ = CreateFlasks(flaskCounter_);
    flasks_.Forget();
    boosters_ = CreateBoosters();
    boosters_.Forget();
}

// Spawns the keys one after another and returns the counter they share. Construct waits for all of
// them, so the hiders are created when the keys are already in place.
engine::Task<std::shared_ptr<Counter>> LevelBuilder::CreateKeys() {
    engine::Ref<engine::Component> self = &holder_;
    const PointList chosen = ShufflePoints(points_.keyPoints, points_.keysCount);
    // The maximum stays points_.keysCount even with fewer points: those hiders cannot win by keys.
    auto counter = std::make_shared<Counter>(0, points_.keysCount);
    PrefabManagement::ObjectSpawnerSystem& spawner = Spawner();
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawnerRef = &spawner;
    for (const engine::Ref<engine::Entity>& point : chosen) {
        // The position is copied before the wait; the point itself is not needed afterwards.
        const glm::vec3 at = Need(point.Get(), "a key point is gone").Transform().Position();
        engine::Task<engine::Ref<Key>> spawning =
            Need(spawnerRef.Get(), "the object spawner is gone")
                .Spawn<Key>(PrefabKeys::GameplayKeys::Key, at, kNoRotation);
        engine::Ref<Key> spawned = co_await spawning;
        // The value is ignored by Construct, which makes the same check on the holder.
        if (!self) co_return counter;
        Key& key = Spawned(spawned, PrefabKeys::GameplayKeys::Key);
        // Connected to the counter before it is announced, so listeners receive a key that is
        // ready to be found.
        key.Construct(counter);
        onKeyCreated_.Raise(key);
    }
    co_return counter;
}

// Creates the computer hiders and returns references to their death components. The counter is
// taken by value, so the coroutine shares its ownership across the waits.
engine::Task<std::vector<engine::Ref<BaseDie>>> LevelBuilder::CreatePeoples(
    int peopleCount, std::shared_ptr<Counter> peopleCounter) {
    engine::Ref<engine::Component> self = &holder_;
    std::vector<engine::Ref<BaseDie>> hiders;
    // The player's own monster takes no hider's place, so the monster side has one more.
    const int count = isMonster_ ? peopleCount + 1 : peopleCount;
    const int routeLength = static_cast<int>(points_.keyPoints.size());
    int routeStart = engine::Random::Range(0, routeLength - 1);
    PrefabManagement::ObjectSpawnerSystem& spawner = Spawner();
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawnerRef = &spawner;
    // For a peopleCount of 4, the hider side makes 3 here and CreatePlayer adds the fourth; on the
    // monster side count is 5, so all 4 are made here.
    for (int i = 0; i < count - 1; ++i) {
        glm::vec3 at = RandomSpawnPoint(points_.playerSpawn).Transform().Position();
        // Integer ranges leave out the upper bound, so each axis moves by -1 or 0.
        at.x += static_cast<float>(engine::Random::Range(-1, 1));
        at.z += static_cast<float>(engine::Random::Range(-1, 1));
        engine::Task<engine::Ref<People>> spawning =
            Need(spawnerRef.Get(), "the object spawner is gone")
                .Spawn<People>(PrefabKeys::GameplayKeys::People, at, kNoRotation);
        engine::Ref<People> spawned = co_await spawning;
        if (!self) co_return hiders;
        People& people = Spawned(spawned, PrefabKeys::GameplayKeys::People);
        // The full lists of points go to each hider; routeStart and the index i are what differ
        // between them.
        people.Construct(points_.keyPoints, points_.hiderPlaces, keyCounter_, routeStart, i);
        PeopleDie& die = Need(people.GetEntity().GetComponentInChildren<PeopleDie>(),
                              "the 'People' template has no PeopleDie");
        // The list holds the death component, which may sit on a child of the spawned root.
        hiders.emplace_back(&die);
        die.Construct(peopleCounter);
        Dress(die.GetEntity());
        // Advances by 1 or 2 and restarts at 0 on passing the end, without carrying the excess:
        // with six key points, 4 plus 1 gives 5, while 5 plus 2 gives 0.
        routeStart += engine::Random::Range(1, 3);
        if (routeStart >= routeLength) routeStart = 0;
    }
    co_return hiders;
}

// Instantiates the player's hider directly from the root's template, without a wait, so references
// taken here stay usable to the end of the method. The caller adds the returned component to the
// hider list.
PlayerDie& LevelBuilder::CreatePlayer(const std::shared_ptr<Counter>& peopleCounter, HUD& hud) {
    const engine::Transform& spawn = RandomSpawnPoint(points_.playerSpawn).Transform();
    const engine::ObjectTemplate& hiderTemplate =
        Need(Root().Player(), "the composition root has no hider template");
    engine::Entity& character =
        Need(hiderTemplate.Instantiate(holder_.GetWorld(), spawn.Position(), spawn.Rotation()),
             "the hider template made nothing");
    PlayerDie& die =
        Need(character.GetComponentInChildren<PlayerDie>(), "the hider template has no PlayerDie");
    // Shares the counter used by the computer hiders, so the player's death counts toward the same
    // total.
    die.Construct(peopleCounter);
    ThirdPersonController& controller = Need(die.GetEntity().GetComponentInChildren<ThirdPersonController>(),
                                             "the hider template has no ThirdPersonController");
    // Tied to the holder, as are the other outcome listeners, since the callbacks use the builder
    // and need the holder to schedule or show a result.
    die.OnDie.AddListener(holder_, [this] { ShowPlayerDefeat(); });
    Dress(die.GetEntity());
    hud.Construct(controller, true);
    // On this side a full key counter is a win, whoever found the keys; CreateMonster connects the
    // same event to a defeat.
    keyCounter_->OnMax.Add(holder_, [this] { ShowPlayerWin(); });
    return die;
}

// Places the player's monster at the enemy spawner's pose, which stays free because CreateEnemies
// spawns nothing on this side. Call it after players_ is filled in, as the monster's vision
// receives that list.
void LevelBuilder::CreateMonster(HUD& hud) {
    const engine::ObjectTemplate& monsterTemplate =
        Need(Root().CurrentMonster(), "no playable monster template for the chosen monster");
    const engine::Transform& pose =
        Need(points_.enemySpawner.Get(), "the level has no enemy spawner to place the monster at")
            .Transform();
    engine::Entity& monster =
        Need(monsterTemplate.Instantiate(holder_.GetWorld(), pose.Position(), pose.Rotation()),
             "the monster template made nothing");
    ThirdPersonController& controller = Need(monster.GetComponentInChildren<ThirdPersonController>(),
                                             "the monster template has no ThirdPersonController");
    hud.Construct(controller, true);
    // Looked for on the root alone, unlike the controller, which may sit on a child.
    Need(monster.GetComponent<PlayerMonsterVision>(),
         "the monster template has no PlayerMonsterVision at its root")
        .Construct(players_);
    // The counter starts at the number of hiders, all of them computer hiders on this side, and
    // reaching its minimum is the monster's win.
    peopleCounter_->OnMin.Add(holder_, [this] { ShowMonsterWin(); });
    keyCounter_->OnMax.Add(holder_, [this] { ShowMonsterDefeat(); });
}

void LevelBuilder::CreateEnemies(const std::shared_ptr<HiderList>& players) {
    // The player is the monster here, so no computer monster is added.
    if (isMonster_) return;
    // Each of the eleven monster types (1 to 11) is equally likely.
    const auto type = static_cast<MonsterType>(engine::Random::Range(1, 12));
    Need(points_.enemySpawner.Get(), "the level has no enemy spawner").Spawn(players, keyCounter_, type);
}

// Places flasks one at a time while the match is already running. The counter parameter is held by
// the coroutine, so it stays alive through the waits.
engine::Task<void> LevelBuilder::CreateFlasks(std::shared_ptr<CurrencyCounter> flaskCounter) {
    engine::Ref<engine::Component> self = &holder_;
    const PointList chosen = ShufflePoints(points_.flaskPoints, points_.flaskCount);
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawnerRef = &Spawner();
    for (const engine::Ref<engine::Entity>& point : chosen) {
        // The pose is read before the wait and not used after it, so a point destroyed meanwhile
        // does no harm.
        const engine::Transform& pose = Need(point.Get(), "a flask point is gone").Transform();
        engine::Task<engine::Ref<Flask>> spawning =
            Need(spawnerRef.Get(), "the object spawner is gone")
                .Spawn<Flask>(PrefabKeys::GameplayKeys::Flask, pose.Position(), pose.Rotation());
        engine::Ref<Flask> spawned = co_await spawning;
        if (!self) co_return;
        // A template that gives nothing throws and ends the placing; flasks already placed stay.
        Spawned(spawned, PrefabKeys::GameplayKeys::Flask).Construct(flaskCounter);
    }
}

engine::Task<void> LevelBuilder::CreateBoosters() {
    // Boosters belong to the hider side, so the monster side finishes here without needing a
    // configuration.
    if (isMonster_) co_return;
    engine::Ref<engine::Component> self = &holder_;
    const BoostersConfig& config =
        Need(Root().BoosterConfig(), "the composition root has no booster configuration");
    const std::vector<BoostConfigData> boosts = config.boosters;  // kept across the waits
    // Draws from 0 to 99 tie often; ties keep the list's order.
    const PointList chosen = OrderPoints(points_.boosterPoints, static_cast<int>(boosts.size()),
                                         [] { return engine::Random::Range(0, 100); });
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> spawnerRef = &Spawner();
    // Pairs the i-th chosen point with the i-th configured booster. If five boosters meet three
    // chosen points, boosts[0] to boosts[2] are placed and the other two are left out.
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const engine::Transform& pose = Need(chosen[i].Get(), "a booster point is gone").Transform();
        engine::Task<engine::Ref<Booster>> spawning =
            Need(spawnerRef.Get(), "the object spawner is gone")
                .Spawn<Booster>(PrefabKeys::GameplayKeys::Booster, pose.Position(), pose.Rotation());
        engine::Ref<Booster> spawned = co_await spawning;
        if (!self) co_return;
        Spawned(spawned, PrefabKeys::GameplayKeys::Booster).Construct(boosts[i]);
    }
}

// Accepts the first outcome and returns false for later ones, which lets callers report an
// achievement just for the result that counted. It returns true even when the screen is gone,
// since the match has still been decided.
bool LevelBuilder::ShowResult(bool isVictory, bool isMonster) {
    if (matchOver_) return false;
    // Set before the screen is shown, so an outcome raised while showing it is refused.
    matchOver_ = true;
    if (auto* gameOver = gameOver_.Get())
        gameOver->ShowGameOver(isVictory, isMonster);
    else
        engine::Log::Error(
            engine::Str(options_.name, ": the result screen is gone; the outcome cannot be shown"));
    return true;
}

void LevelBuilder::ShowPlayerWin() {
    if (ShowResult(true, false)) ReportAchievement(AchivTypes::NibbetWin);
}

void LevelBuilder::ShowPlayerDefeat() {
    // Tests the flag without setting it: the match stays undecided during the delay, so a win by
    // keys in that time is shown and the delayed defeat then does nothing.
    if (matchOver_) return;
    // Reported at the moment of death, not with the screen.
    ReportAchievement(AchivTypes::Defeat);
    // Scheduled through the holder, because the builder is not a component itself.
    holder_.Invoke([this] { InvokeShowPlayerDefeat(); }, kDefeatDelay);
}

// The return value is not needed, as ShowPlayerDefeat has already reported the achievement.
void LevelBuilder::InvokeShowPlayerDefeat() { ShowResult(false, false); }

// Reached when the hider counter hits its minimum; shown at once, without the delay used for the
// player's death.
void LevelBuilder::ShowMonsterWin() {
    if (ShowResult(true, true)) ReportAchievement(AchivTypes::GlimmokWin);
}

// Reached when the keys are complete; if the last hider's death was handled first, ShowResult
// refuses this and no defeat is reported.
void LevelBuilder::ShowMonsterDefeat() {
    if (ShowResult(false, true)) ReportAchievement(AchivTypes::Defeat);
}
