// The balance report: seeded headless matches of the whole game on every map, each played to its
// result by a scripted player, and the figures that say whether a match is fair. It reports, it
// does not assert; a seed gives the same matches on every run.
//
//   careful hider  (hider side) takes the nearest key and runs to the nearest hiding place whenever
//                  the monster is within its sight range and facing it; it comes out once the
//                  monster has looked away for a while.
//   still player   (hider side) never touches the controls.
//   hunting monster (monster side) goes where a hider was last seen or heard, else walks the
//                  level's patrol; the computer hiders are its prey.
//
// The game keeps process-wide state (the composition root, the level's map, the current world, the
// global random generator), so one world runs per process: the matches are shared out over forked
// worker processes, each playing its share in turn on its own fake clock.
//
//   build/bench/balance_report [--matches N] [--jobs J] [--seed S] [--map House|Farm|Saloon]
//                              [--player careful|still|hunter] [--list]
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "content/scenes/LevelScenes.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavArea.h"
#include "engine/navigation/NavMesh.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/level/Key.h"
#include "game/level/Map.h"
#include "game/monster/EnemyBehavior.h"
#include "game/monster/EnemyData.h"
#include "game/monster/EnemySpawner.h"
#include "game/monster/PlayerMonsterVision.h"
#include "game/monster/Vision.h"
#include "game/people/People.h"
#include "game/rules/BaseDie.h"
#include "game/rules/Counter.h"
#include "game/rules/PlayerDie.h"
#include "support/OfflineGame.h"

namespace {

using testing_support::OfflineGame;

enum class Role { Careful, Still, Hunter };
constexpr Role kRoles[] = {Role::Careful, Role::Still, Role::Hunter};
std::string RoleName(Role r) {
    return r == Role::Careful ? "careful" : r == Role::Still ? "still" : "hunter";
}

constexpr double kMatchLimit = 300;  // game seconds; a match still running then counts as no result
const int kWalkOnly = engine::NavMesh::AllAreas & ~engine::NavArea::MaskOf(engine::NavArea::Jump);

// A returning player whose tutorial is done and whose daily reward is not due.
const char* kProgress =
    R"({"globalProgress":{"tutorialCompleted":true,"tutorialStep":1},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";

struct Job {
    Scenes level;
    Role role;
    std::uint32_t seed;
};

struct Outcome {
    int level = 0;
    Role role = Role::Still;
    std::uint32_t seed = 0;
    bool ended = false;             // a result screen opened within the limit
    bool won = false;               // the player's side won
    double seconds = 0;             // game time from the start to the result (or the limit)
    double playerCaught = -1;       // hider side: when the player was caught
    double firstPeopleCaught = -1;  // hider side: when the first computer hider was caught
    int keys = 0;                   // keys found by the end
    int hidersLeft = 0;             // hiders still free at the end
};

// Steers the player's character along the walkable nav mesh of its agent type, replanning twice a
// second or when the target moves, and gives up on a target it has not closed in on for a while.
class Walker {
public:
    Walker(OfflineGame& game, int agentType) : game_(game), agentType_(agentType) {}

    // One frame's steering towards `target`; true once within `reach` (the stick is then released).
    bool Toward(glm::vec3 target, float reach) {
        const glm::vec3 at = game_.PlayerPosition();
        if (OfflineGame::Flat(at - target) <= reach) {
            game_.Steer({0, 0, 0});
            return true;
        }
        if (replan_ <= 0 || glm::distance(target, planned_) > 0.5f) {
            replan_ = 0.5;
            planned_ = target;
            corner_ = 1;
            if (!engine::NavMesh::CalculatePath(at, target, kWalkOnly, path_, agentType_) ||
                path_.Corners().size() < 2)
                path_.Set(engine::NavMeshPathStatus::Partial, {at, target});
        }
        replan_ -= OfflineGame::kDt;
        const auto& corners = path_.Corners();
        while (corner_ + 1 < corners.size() && OfflineGame::Flat(corners[corner_] - at) < 0.3f) ++corner_;
        game_.Steer(corners[std::min(corner_, corners.size() - 1)] - at);
        // Progress: the target must come a metre nearer every four seconds.
        const float left = OfflineGame::Flat(at - target);
        if (left < best_ - 1.0f || glm::distance(target, watched_) > 0.5f)
            best_ = left, watched_ = target, since_ = 0;
        since_ += OfflineGame::kDt;
        return false;
    }
    bool Stuck() const { return since_ > 4.0; }
    void Stop() { game_.Steer({0, 0, 0}); }

private:
    OfflineGame& game_;
    int agentType_;
    engine::NavMeshPath path_;
    double replan_ = 0;
    std::size_t corner_ = 1;
    glm::vec3 planned_{std::numeric_limits<float>::max()};
    glm::vec3 watched_{std::numeric_limits<float>::max()};
    float best_ = std::numeric_limits<float>::max();
    double since_ = 0;
};

float PathLength(glm::vec3 from, glm::vec3 to, int agentType) {
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, to, kWalkOnly, path, agentType) ||
        path.Status() != engine::NavMeshPathStatus::Complete)
        return std::numeric_limits<float>::max();
    float length = 0;
    for (std::size_t i = 1; i < path.Corners().size(); ++i)
        length += glm::distance(path.Corners()[i - 1], path.Corners()[i]);
    return length;
}

// Whether `point` lies in the monster's sight cone and range (walls left out: the careful player
// cannot tell what the monster sees, only where it looks).
bool Watched(const EnemyBehavior& monster, glm::vec3 point) {
    const auto* eyes = monster.EnemyData
                           ? dynamic_cast<const SimpleVision*>(monster.EnemyData->visionParameters.get())
                           : nullptr;
    if (!eyes) return false;
    const glm::vec3 from = monster.Transform().Position();
    const float d = glm::distance(from, point);
    if (d >= static_cast<float>(eyes->distance)) return false;
    if (d <= static_cast<float>(eyes->criticalDistance)) return true;
    const glm::vec3 forward = monster.Transform().Rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 to = point - from;
    const float cosine = glm::dot(forward, to) / std::max(1e-6f, glm::length(forward) * glm::length(to));
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))) < static_cast<float>(eyes->angle);
}

class CarefulHider {
public:
    explicit CarefulHider(OfflineGame& game) : game_(game), walk_(game, LevelScenes::HiderAgentType) {
        for (const auto& p : Map::Instance()->_hiderPlaces)
            if (p) places_.push_back(p->Transform().Position());
    }

    void Frame(double now) {
        EnemyBehavior* monster = game_.world->FindObjectOfType<EnemyBehavior>();
        const glm::vec3 at = game_.PlayerPosition();
        if (monster && monster->IsConstructed() && Watched(*monster, at)) {
            if (!hiding_) hiding_ = true, place_ = NearestPlace(at, monster->Transform().Position());
            calm_ = 0;
        } else if (hiding_ && (calm_ += OfflineGame::kDt) >= kCalmSeconds) {
            hiding_ = false;
        }
        if (hiding_ && place_) {
            walk_.Toward(*place_, 0.4f);
            return;
        }
        Key* key = NearestKey(at, now);
        if (!key) return walk_.Stop();
        walk_.Toward(key->Transform().Position(), 0.4f);
        if (walk_.Stuck()) skip_[key] = now + 15;  // try the others first
    }

private:
    static constexpr double kCalmSeconds = 3.0;

    // The nearest hiding place by the way there, one the hider reaches before the monster when
    // there is one.
    std::optional<glm::vec3> NearestPlace(glm::vec3 at, glm::vec3 monster) const {
        std::optional<glm::vec3> best, safe;
        float bestLength = std::numeric_limits<float>::max(), safeLength = bestLength;
        for (const glm::vec3& p : places_) {
            const float length = PathLength(at, p, LevelScenes::HiderAgentType);
            if (length < bestLength) bestLength = length, best = p;
            if (length < safeLength && length < glm::distance(monster, p)) safeLength = length, safe = p;
        }
        return safe ? safe : best;
    }
    Key* NearestKey(glm::vec3 at, double now) const {
        Key* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (Key* key : game_.world->FindObjectsOfType<Key>()) {
            if (key->IsFound()) continue;
            if (auto it = skip_.find(key); it != skip_.end() && it->second > now) continue;
            const float d = OfflineGame::Flat(key->Transform().Position() - at);
            if (d < bestDistance) bestDistance = d, best = key;
        }
        return best;
    }

    OfflineGame& game_;
    Walker walk_;
    std::vector<glm::vec3> places_;
    bool hiding_ = false;
    std::optional<glm::vec3> place_;
    double calm_ = 0;
    std::map<Key*, double> skip_;
};

class HuntingMonster {
public:
    HuntingMonster(OfflineGame& game, float hearingRadius)
        : game_(game), walk_(game, LevelScenes::MonsterAgentType), ears_(hearingRadius) {
        if (EnemySpawner* spawner = Map::Instance()->EnemySpawner())
            for (const auto& p : spawner->patrolPoints)
                if (p) patrol_.push_back(p->Transform().Position());
        next_ = patrol_.size() > 1 ? 1 : 0;  // the route as the computer's monster walks it
        if (auto* eyes = game.PlayerCharacter()->GetEntity().GetComponent<PlayerMonsterVision>())
            sawSubscription_ = eyes->OnSawPeople.Subscribe([this](BaseDie& die) {
                seen_ = &die;
                seenAt_ = game_.world->GetTime().time;
                lastKnown_ = die.Transform().Position();
            });
        if (AudioPooler* audio = EntryPoint::Instance()->AudioPooler())
            heardSubscription_ = audio->OnSound.Subscribe([this](glm::vec3 point) {
                if (!Chasing() && glm::distance(point, game_.PlayerPosition()) <= ears_) lastKnown_ = point;
            });
    }

    void Frame() {
        if (Chasing() && !seen_->IsDie()) {
            walk_.Toward(seen_->Transform().Position(), 0.3f);
            return;
        }
        if (lastKnown_) {
            if (walk_.Toward(*lastKnown_, 1.0f) || walk_.Stuck()) lastKnown_.reset();
            return;
        }
        if (patrol_.empty()) return walk_.Stop();
        if (walk_.Toward(patrol_[next_], 1.0f) || walk_.Stuck()) next_ = (next_ + 1) % patrol_.size();
    }

private:
    // A hider is in sight now (this frame or the last few).
    bool Chasing() const { return seen_ && game_.world->GetTime().time - seenAt_ < 0.25; }

    OfflineGame& game_;
    Walker walk_;
    float ears_;
    std::vector<glm::vec3> patrol_;
    std::size_t next_ = 0;
    engine::Ref<BaseDie> seen_;
    double seenAt_ = -1;
    std::optional<glm::vec3> lastKnown_;
    engine::Subscription sawSubscription_;
    engine::Subscription heardSubscription_;
};

float HearingRadius(Scenes level) {
    const auto data = LevelScenes::LevelEnemyData(level);
    const auto* ears = data ? dynamic_cast<const SimpleHearing*>(data->hearingParameters.get()) : nullptr;
    return ears ? static_cast<float>(ears->radius) : 0.0f;
}

Outcome Play(const Job& job) {
    Outcome out;
    out.role = job.role;
    out.seed = job.seed;
    OfflineGame game(kProgress, job.seed);
    const bool monsterSide = job.role == Role::Hunter;
    // The playable monsters in turn, the free Shark first.
    const auto monster = static_cast<MonsterType>(1 + job.seed % 11);
    if (!game.StartLevel(job.level, monsterSide ? GameplayType::Monster : GameplayType::Nibbet,
                         monsterSide ? monster : MonsterType::None))
        return out;
    Map& map = *Map::Instance();
    PlayerDie* player = monsterSide ? nullptr : game.PlayerCharacter()->GetEntity().GetComponent<PlayerDie>();
    std::vector<engine::Ref<People>> people;
    for (People* p : game.world->FindObjectsOfType<People>(true)) people.emplace_back(p);

    std::optional<CarefulHider> careful;
    std::optional<HuntingMonster> hunter;
    if (job.role == Role::Careful) careful.emplace(game);
    if (job.role == Role::Hunter) hunter.emplace(game, HearingRadius(job.level));

    const double start = game.world->GetTime().time;
    double now = 0;
    while (!map.IsMatchOver() && now < kMatchLimit) {
        if (careful && !(player && player->IsDie())) careful->Frame(now);
        if (hunter) hunter->Frame();
        game.Step();
        now = game.world->GetTime().time - start;
        if (player && player->IsDie() && out.playerCaught < 0) out.playerCaught = now;
        if (!monsterSide && out.firstPeopleCaught < 0)
            for (const auto& p : people)
                if (p && p->Die() && p->Die()->IsDie()) out.firstPeopleCaught = now;
    }
    out.ended = map.IsMatchOver();
    out.seconds = now;
    const Counter& keys = *map.KeyCounter();
    const Counter& hiders = *map.PeopleCounter();
    out.keys = keys.Count();
    out.hidersLeft = hiders.Count();
    out.won = out.ended && (monsterSide ? hiders.Count() <= 0 : keys.Count() >= keys.MaxCount());
    return out;
}

std::string Encode(const Outcome& o) {
    std::ostringstream s;
    s << o.level << ' ' << static_cast<int>(o.role) << ' ' << o.seed << ' ' << o.ended << ' ' << o.won << ' '
      << o.seconds << ' ' << o.playerCaught << ' ' << o.firstPeopleCaught << ' ' << o.keys << ' '
      << o.hidersLeft << '\n';
    return s.str();
}

std::optional<Outcome> Decode(const std::string& line) {
    std::istringstream s(line);
    Outcome o;
    int role = 0;
    if (!(s >> o.level >> role >> o.seed >> o.ended >> o.won >> o.seconds >> o.playerCaught >>
          o.firstPeopleCaught >> o.keys >> o.hidersLeft))
        return std::nullopt;
    o.role = static_cast<Role>(role);
    return o;
}

// The q-quantile of values, where a missing value (no catch) counts as later than any.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return NAN;
    for (double& v : values)
        if (v < 0) v = std::numeric_limits<double>::infinity();
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

std::string Seconds(double s) {
    if (std::isnan(s)) return "-";
    if (std::isinf(s)) return "never";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f s", s);
    return text;
}

std::string Percent(int part, int whole) {
    if (whole == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%% (%d of %d)", whole ? 100.0 * part / whole : 0.0, part, whole);
    return text;
}

int Usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--matches N] [--jobs J] [--seed S] [--map House|Farm|Saloon]\n"
                 "          [--player careful|still|hunter] [--list]\n",
                 self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int matches = 50, jobs = 8;
    bool list = false;
    std::vector<Role> roles(std::begin(kRoles), std::end(kRoles));
    std::uint32_t seed = 1;
    std::vector<Scenes> levels(std::begin(LevelScenes::kLevels), std::end(LevelScenes::kLevels));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list") {
            list = true;
            continue;
        }
        if (i + 1 >= argc) return Usage(argv[0]);
        const std::string value = argv[++i];
        if (arg == "--matches")
            matches = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--jobs")
            jobs = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--seed")
            seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (arg == "--map") {
            levels.clear();
            for (Scenes level : LevelScenes::kLevels)
                if (SceneName(level) == value) levels.push_back(level);
            if (levels.empty()) return Usage(argv[0]);
        } else if (arg == "--player") {
            roles.clear();
            for (Role role : kRoles)
                if (RoleName(role) == value) roles.push_back(role);
            if (roles.empty()) return Usage(argv[0]);
        } else {
            return Usage(argv[0]);
        }
    }

    std::vector<Job> all;
    for (Scenes level : levels)
        for (Role role : roles)
            for (int m = 0; m < matches; ++m)
                all.push_back({level, role, seed + static_cast<std::uint32_t>(m)});
    jobs = std::min<int>(jobs, static_cast<int>(all.size()));

    const auto began = std::chrono::steady_clock::now();
    std::vector<int> pipes;
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) return std::perror("pipe"), 1;
        const pid_t pid = fork();
        if (pid < 0) return std::perror("fork"), 1;
        if (pid == 0) {
            close(fds[0]);
            engine::Log::SetEcho(false);
            for (std::size_t j = w; j < all.size(); j += jobs) {
                Outcome o = Play(all[j]);
                o.level =
                    static_cast<int>(std::find(levels.begin(), levels.end(), all[j].level) - levels.begin());
                const std::string line = Encode(o);
                if (write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(1);
            }
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        pipes.push_back(fds[0]);
        workers.push_back(pid);
    }

    std::vector<Outcome> outcomes;
    std::vector<std::string> partial(pipes.size());
    std::size_t open = pipes.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        for (int fd : pipes) fds.push_back({fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (pipes[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(pipes[i], buffer, sizeof buffer);
            if (n <= 0) {
                close(pipes[i]);
                pipes[i] = -1;
                --open;
                continue;
            }
            partial[i].append(buffer, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = partial[i].find('\n')) != std::string::npos;) {
                if (auto o = Decode(partial[i].substr(0, nl))) outcomes.push_back(*o);
                partial[i].erase(0, nl + 1);
            }
            std::fprintf(stderr, "\r%zu of %zu matches", outcomes.size(), all.size());
        }
    }
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::fprintf(stderr, "\n");
    if (list) {
        // One line a match: map, player, seed, whether it ended, won, its length, the player's
        // capture and the first computer hider's (-1: none), the keys found and the hiders left.
        std::sort(outcomes.begin(), outcomes.end(), [](const Outcome& a, const Outcome& b) {
            return std::tie(a.level, a.role, a.seed) < std::tie(b.level, b.role, b.seed);
        });
        for (const Outcome& o : outcomes) std::printf("%s", Encode(o).c_str());
        std::printf("\n");
    }

    std::printf(
        "Balance report: %d matches per map and player, seeds %u to %u, %d worker processes, %.0f s\n\n",
        matches, seed, seed + matches - 1, jobs, wall);
    std::printf(
        "| map | careful hider wins (goal 40 to 70%%) | still player caught: median / 90%% within (goal 60 "
        "s) "
        "| first computer hider caught, median of both hider-side players' matches (goal 30 s or more) "
        "| hunting monster wins (goal 40 to 70%%) "
        "| matches without a result |\n|---|---|---|---|---|---|\n");
    bool allMet = true;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        int careful = 0, carefulWins = 0, hunts = 0, hunterWins = 0, unfinished = 0;
        std::vector<double> stillCaught, firstCaught;
        for (const Outcome& o : outcomes) {
            if (o.level != static_cast<int>(l)) continue;
            unfinished += !o.ended;
            if (o.role == Role::Careful) {
                ++careful;
                carefulWins += o.won;
                firstCaught.push_back(o.firstPeopleCaught);
            } else if (o.role == Role::Still) {
                stillCaught.push_back(o.playerCaught);
                firstCaught.push_back(o.firstPeopleCaught);
            } else {
                ++hunts;
                hunterWins += o.won;
            }
        }
        const double carefulRate = careful ? double(carefulWins) / careful : 0;
        const double hunterRate = hunts ? double(hunterWins) / hunts : 0;
        const double still90 = Quantile(stillCaught, 0.9), firstMedian = Quantile(firstCaught, 0.5);
        const int earlyCatches = static_cast<int>(
            std::count_if(firstCaught.begin(), firstCaught.end(), [](double t) { return t >= 0 && t < 30; }));
        const bool met = carefulRate >= 0.4 && carefulRate <= 0.7 && hunterRate >= 0.4 && hunterRate <= 0.7 &&
                         still90 <= 60 && firstMedian >= 30;
        allMet &= met;
        std::printf("| %s | %s | %s / %s | %s (%s before 30 s) | %s | %d |\n",
                    std::string(SceneName(levels[l])).c_str(), Percent(carefulWins, careful).c_str(),
                    Seconds(Quantile(stillCaught, 0.5)).c_str(), Seconds(still90).c_str(),
                    Seconds(firstMedian).c_str(),
                    (std::to_string(earlyCatches) + " of " + std::to_string(firstCaught.size())).c_str(),
                    Percent(hunterWins, hunts).c_str(), unfinished);
    }
    if (roles.size() == std::size(kRoles))  // a verdict needs every player's figures
        std::printf("\n%s\n", allMet ? "Every goal is met on every map." : "Some goals are not met.");
    return 0;
}
