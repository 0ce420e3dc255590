// The path guide: the nearest key still on the map, raised by 0.3 m at both ends; found and
// destroyed keys leave it; with no key left the line stays where it was.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "game/level/Key.h"
#include "game/level/Map.h"
#include "game/rules/Counter.h"
#include "game/rules/PlayerDie.h"
#include "game/tutorial/PathRenderer.h"
#include "support/WorldFixture.h"

namespace {

class PathGuide : public testing_support::WorldFixture {
protected:
    using Entity = engine::Entity;
    Map* map = nullptr;
    PathRenderer* guide = nullptr;
    PlayerDie* player = nullptr;
    std::shared_ptr<Counter> keys = std::make_shared<Counter>(0, 5);

    void SetUp() override {
        map = world->CreateEntity("Map")->AddComponent<Map>();
        Entity* e = world->CreateEntity("PathRenderer");
        guide = e->AddComponent<PathRenderer>();
        guide->_lineRenderer = e->AddComponent<engine::LineRenderer>();
        guide->Construct(*map);
        Entity* hider = world->CreateEntity("Nibbet");
        player = hider->AddComponent<PlayerDie>();
    }
    Key* MakeKey(glm::vec3 at) {
        Entity* e = world->CreateEntity("Key");
        e->Transform().SetPosition(at);
        auto* key = e->AddComponent<Key>();
        key->Construct(keys);
        map->OnKeyCreated.Raise(*key);
        return key;
    }
    void PlayerAt(glm::vec3 at) { player->Transform().SetPosition(at); }
    glm::vec3 Target() const { return guide->Points()[1] - glm::vec3(0, PathRenderer::Offset, 0); }
};

TEST_F(PathGuide, WaitsForThePlayerThenPointsAtTheNearestKeyRaisedAtBothEnds) {
    MakeKey({10, 0, 0});
    Key* near = MakeKey({-3, 0, 0});
    MakeKey({-3, 0, 0});  // as near: the first in list order wins
    Step();
    EXPECT_FALSE(guide->HasDrawn());  // no player yet

    PlayerAt({0, 1, 0});
    map->OnPlayerCreated.Raise(*player);
    Step();
    ASSERT_TRUE(guide->HasDrawn());
    EXPECT_EQ(guide->Points()[0], glm::vec3(0, 1.3f, 0));
    EXPECT_EQ(guide->Points()[1], near->Transform().Position() + glm::vec3(0, 0.3f, 0));
    EXPECT_EQ(guide->_lineRenderer->WorldPoints(),
              (std::vector<glm::vec3>{guide->Points()[0], guide->Points()[1]}));

    PlayerAt({9, 0, 0});  // the far key is now the nearest
    Step();
    EXPECT_EQ(Target(), glm::vec3(10, 0, 0));
}

TEST_F(PathGuide, AKeyFoundByAnyoneOrDestroyedLeavesTheListAndTheLastLineStays) {
    Key* a = MakeKey({2, 0, 0});
    Key* b = MakeKey({5, 0, 0});
    Key* c = MakeKey({9, 0, 0});
    map->OnPlayerCreated.Raise(*player);
    Step();
    EXPECT_EQ(Target(), glm::vec3(2, 0, 0));

    a->OnFound.Raise(*a);  // a computer hider found it: it counts like any other
    Step();
    EXPECT_EQ(guide->KeyCount(), 2);
    EXPECT_EQ(Target(), glm::vec3(5, 0, 0));

    engine::Destroy(&b->GetEntity());
    Step();
    Step();
    EXPECT_EQ(Target(), glm::vec3(9, 0, 0));

    c->OnFound.Raise(*c);
    PlayerAt({-20, 0, 0});
    Step();
    EXPECT_EQ(guide->KeyCount(), 0);
    EXPECT_EQ(Target(), glm::vec3(9, 0, 0));  // unchanged since the last key went
    EXPECT_EQ(guide->Points()[0], glm::vec3(0, 0.3f, 0));
}

TEST_F(PathGuide, APlayerThatIsGoneStopsTheUpdates) {
    MakeKey({4, 0, 0});
    map->OnPlayerCreated.Raise(*player);
    Step();
    const auto before = guide->Points();
    engine::Destroy(&player->GetEntity());
    Step();
    MakeKey({1, 0, 0});
    Step();
    EXPECT_EQ(guide->Points(), before);
}

}  // namespace
