// The level's pick-ups and the monster's catch trigger, through real trigger volumes: a key counts
// once, a flask goes only to a flask checker and counts once, the player's monster catches as its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/currency/CurrencyCounter.h"
#include "game/game/Layers.h"
#include "game/level/Flask.h"
#include "game/level/FlaskChecker.h"
#include "game/level/FlaskTrigger.h"
#include "game/level/Key.h"
#include "game/level/PlayerMonsterEat.h"
#include "game/rules/Counter.h"
#include "game/rules/PeopleDie.h"
#include "game/rules/Trigger.h"
#include "support/WorldFixture.h"

namespace {

constexpr double kStep = 0.02;  // one fixed step per frame

// Builds each pick-up by hand from its components, without the level's templates. Volumes sit at x
// = 5 and bodies start at x = 0; Enter and Leave merely set a position, so a Frame must follow
// before the triggers react. record collects the events in the order they were raised.
class Pickups : public testing_support::WorldFixture {
protected:
    std::vector<std::string> record;

    // A trigger volume of 2 m at x = 5.
    engine::Entity* Volume(const std::string& name) {
        engine::Entity* e = world->CreateEntity(name);
        e->Transform().SetPosition({5, 0, 0});
        auto* box = e->AddComponent<engine::BoxCollider>();
        // Covers x from 4 to 6. A 0.5 m body at 0 reaches from -0.25 to 0.25 and stays clear,
        // while at 5 it lies wholly inside.
        box->SetSize(glm::vec3(2));
        box->SetIsTrigger(true);
        return e;
    }
    // A moving body of 0.5 m, away from the volume until Enter moves it in.
    engine::Entity* Body(const std::string& name, const std::string& tag = "Untagged") {
        // Bodies are separate entities without a parent, whatever their name suggests. The tag
        // decides whether a key counts as the player's own.
        engine::Entity* e = world->CreateEntity(name);
        e->SetTag(tag);
        e->Transform().SetPosition({0, 0, 0});
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(0.5f));
        box->SetIsStatic(false);
        return e;
    }
    void Enter(engine::Entity* body) { body->Transform().SetPosition({5, 0, 0}); }
    void Leave(engine::Entity* body) { body->Transform().SetPosition({0, 0, 0}); }
    void Frame() { Step(kStep); }

    // Sets the trigger reference and the listeners before Construct, so the key is fully wired
    // before its first frame. The two strings tell its two events apart: OnKeyFound is expected
    // before OnFound.
    Key* MakeKey(const std::shared_ptr<Counter>& counter) {
        engine::Entity* e = Volume("Key");
        auto* key = e->AddComponent<Key>();
        key->_trigger = e->AddComponent<Trigger>();
        key->OnKeyFound.AddContentListener([this] { record.push_back("found"); });
        key->OnFound.Add([this](Key&) { record.push_back("onFound"); });
        key->Construct(counter);
        return key;
    }
    // Wired like the key, but with a FlaskTrigger, which reacts to a FlaskChecker rather than to
    // every body. The counter may be null.
    Flask* MakeFlask(const std::shared_ptr<CurrencyCounter>& counter) {
        engine::Entity* e = Volume("Flask");
        auto* flask = e->AddComponent<Flask>();
        flask->_trigger = e->AddComponent<FlaskTrigger>();
        flask->OnTake.AddContentListener([this] { record.push_back("take"); });
        flask->Construct(counter);
        return flask;
    }
};

TEST_F(Pickups, AKeyCountsOnceEvenWhenTwoCollidersEnterInTheSameStep) {
    // The arguments are the starting count and the maximum. With a maximum of 2, counting both
    // colliders would reach it and raise OnMax, so maxRaised staying 0 also shows that the key
    // counted once.
    auto counter = std::make_shared<Counter>(0, 2);
    int maxRaised = 0;
    counter->OnMax.Add([&] { ++maxRaised; });
    Key* key = MakeKey(counter);
    engine::Entity* player = Body("Player", Tags::Player);
    engine::Entity* hider = Body("People");
    // Runs one frame with the bodies outside, so that the next one sees a real entry.
    Frame();
    Enter(player);
    Enter(hider);
    Frame();
    EXPECT_TRUE(key->IsFound());
    EXPECT_EQ(counter->Count(), 1);
    EXPECT_EQ(record, (std::vector<std::string>{"found", "onFound"}));
    // Leaving and coming back changes nothing either.
    Leave(player);
    Leave(hider);
    Frame();
    Enter(hider);
    Frame();
    EXPECT_EQ(counter->Count(), 1);
    EXPECT_EQ(maxRaised, 0);
    EXPECT_EQ(record.size(), 2u);
}

TEST_F(Pickups, AKeyIsThePlayersOwnOnlyWhenThePlayerFindsIt) {
    for (const bool byPlayer : {true, false}) {
        // A maximum of 1 makes this single key the last one, and OnMax must fire whether or not
        // the player found it.
        auto counter = std::make_shared<Counter>(0, 1);
        int maxRaised = 0;
        counter->OnMax.Add([&] { ++maxRaised; });
        MakeKey(counter);
        engine::Entity* finder = Body("Finder", byPlayer ? Tags::Player : "Untagged");
        Frame();
        Enter(finder);
        Frame();
        EXPECT_EQ(counter->Count(), 1) << byPlayer;
        EXPECT_EQ(counter->MyCount(), byPlayer ? 1 : 0) << byPlayer;
        EXPECT_EQ(maxRaised, 1) << byPlayer;
        // Replacing the world destroys the key and finder of the first round, so the second does
        // not start with a body already in the volume. Entity pointers from the old world are dead
        // from here on.
        world = std::make_unique<engine::World>(clock);
    }
}

TEST_F(Pickups, AReconstructedKeyCountsIntoItsNewCounterOnly) {
    auto first = std::make_shared<Counter>(0, 3);
    auto second = std::make_shared<Counter>(0, 3);
    Key* key = MakeKey(first);
    // Construct may be called again: the key must let go of the first counter, or one find would
    // be counted in both.
    key->Construct(second);
    engine::Entity* player = Body("Player", Tags::Player);
    Frame();
    Enter(player);
    Frame();
    EXPECT_EQ(first->Count(), 0);
    EXPECT_EQ(second->Count(), 1);
}

TEST_F(Pickups, AFlaskIsTakenOnlyByAFlaskCheckerAndOnce) {
    auto flasks = std::make_shared<CurrencyCounter>(7);
    Flask* flask = MakeFlask(flasks);
    engine::Entity* hider = Body("People");  // a computer hider carries no checker
    // The hider stays in the volume for the rest of the test, so the later take happens with a
    // body without a checker still inside.
    Frame();
    Enter(hider);
    Frame();
    EXPECT_FALSE(flask->IsTaken());
    EXPECT_EQ(flasks->Currency(), 7);
    EXPECT_TRUE(record.empty());
    engine::Entity* player = Body("Player", Tags::Player);
    player->AddComponent<FlaskChecker>();
    engine::Entity* child = Body("PlayerPart");  // a second checker's collider in the same step
    child->AddComponent<FlaskChecker>();
    Frame();
    Enter(player);
    Enter(child);
    Frame();
    EXPECT_TRUE(flask->IsTaken());
    // Two checkers arrive in one step and the count goes from 7 to 8, not to 9.
    EXPECT_EQ(flasks->Currency(), 8);
    EXPECT_EQ(record, (std::vector<std::string>{"take"}));
}

TEST_F(Pickups, AFlaskWithoutACounterIsStillTaken) {
    // The counter is optional. Without one the flask still changes state and raises OnTake; there
    // is just nothing to add to.
    Flask* flask = MakeFlask(nullptr);
    engine::Entity* player = Body("Player", Tags::Player);
    player->AddComponent<FlaskChecker>();
    Frame();
    Enter(player);
    Frame();
    EXPECT_TRUE(flask->IsTaken());
    EXPECT_EQ(record, (std::vector<std::string>{"take"}));
}

TEST_F(Pickups, TheMonstersCatchIsItsOwnAndEatsEvenACaughtHider) {
    // Starts with both hiders free. One catch leaves 1; a second removal for the same hider would
    // reach 0 and raise OnMin, which minRaised would reveal.
    auto hiders = std::make_shared<Counter>(2, 2);
    int minRaised = 0;
    hiders->OnMin.Add([&] { ++minRaised; });
    engine::Entity* mouth = Volume("Mouth");
    auto* eat = mouth->AddComponent<PlayerMonsterEat>();
    eat->OnEat.AddContentListener([this] { record.push_back("eat"); });
    engine::Entity* hider = Body("People");
    auto* die = hider->AddComponent<PeopleDie>();
    die->Construct(hiders);
    die->OnDie.AddContentListener([this] { record.push_back("die"); });
    // Stands in the mouth together with the hider, and must add neither an "eat" nor a removal to
    // the results.
    engine::Entity* wall = Body("Crate");  // no catchable part: ignored
    Frame();
    Enter(hider);
    Enter(wall);
    Frame();
    EXPECT_TRUE(die->IsDie());
    EXPECT_EQ(hiders->Count(), 1);
    // The catch is credited to the player, because it came through PlayerMonsterEat.
    EXPECT_EQ(hiders->MyCount(), 1);
    // The hider's death is raised before the eating, so listeners of OnEat find it already caught.
    EXPECT_EQ(record, (std::vector<std::string>{"die", "eat"}));
    Leave(hider);
    Frame();
    Enter(hider);
    Frame();
    EXPECT_EQ(hiders->Count(), 1);
    EXPECT_EQ(minRaised, 0);
    // Coming back raises OnEat again but neither OnDie nor the counter, as a hider dies once.
    // Listeners of OnEat therefore can't use it to count catches.
    EXPECT_EQ(record, (std::vector<std::string>{"die", "eat", "eat"}));
}

}  // namespace
