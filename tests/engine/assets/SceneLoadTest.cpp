// Asynchronous scene loads by reference: progress over frames, completion, failures, release.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/SceneLoadHandle.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
// Drives LoadSceneAsync frame by frame and checks what its handle reports at each stage. The
// fixture registers three scenes that each build one entity named after them, then steps once so
// that Boot is active before a test starts. A load asked for between frames makes no progress
// until the next Step, which is where it is requested, built and completed or failed. Copies of a
// handle share one load, so releasing one empties the others.
class SceneLoads : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // The lambda copies the pointer, not the text. String literals live as long as the
        // program, so a scene built frames later still reads a valid name.
        for (const char* name : {"Boot", "Menu", "House"})
            world->RegisterScene(name, [name](Scene& s) { s.CreateEntity(std::string(name) + "Object"); });
        world->LoadScene("Boot");
        Step();
    }
};
}  // namespace

TEST_F(SceneLoads, ReportProgressOverFramesAndReplaceTheLoadedScene) {
    Entity* kept = world->CreateEntity("Kept");
    world->DontDestroyOnLoad(kept);
    // A Ref tests false once its entity is gone, where a raw pointer into the replaced scene would
    // dangle.
    Ref<Entity> bootObject = world->FindEntity("BootObject");
    SceneLoadHandle h = LoadSceneAsync(*world, SceneRef("Menu"));
    std::vector<std::string> completions;
    h.Completed().Add([&](const SceneLoadHandle& done) {
        completions.push_back(done.SceneName() + (done.Succeeded() ? " ok" : " failed"));
        EXPECT_NE(world->FindEntity("MenuObject"), nullptr);  // the scene is built when this runs
    });
    // Taken while the load is still pending, so the check after the Step shows this same task
    // going from open to completed.
    Task<void> completion = h.Completion();
    EXPECT_TRUE(h.IsValid());
    EXPECT_FLOAT_EQ(h.PercentComplete(), 0.0f);
    Step();
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(h.Succeeded());
    EXPECT_FLOAT_EQ(h.PercentComplete(), 1.0f);
    EXPECT_TRUE(completion.IsCompleted());
    EXPECT_EQ(completions, std::vector<std::string>{"Menu ok"});
    EXPECT_EQ(world->ActiveSceneName(), "Menu");
    EXPECT_FALSE(bootObject);
    EXPECT_NE(world->FindEntity("Kept"), nullptr);
    Steps(3);
    EXPECT_EQ(completions.size(), 1u);  // raised once
}

TEST_F(SceneLoads, ShowNinetyPercentWhileTheWorldBuildsTheScene) {
    SceneLoadHandle h = LoadSceneAsync(*world, SceneRef("Menu"));
    // Lies outside the 0 to 1 range of progress, so a system that never ran cannot pass for a
    // reading.
    float seenInFrame = -1;
    Entity* probe = world->CreateEntity("Probe");
    world->DontDestroyOnLoad(probe);
    // Reads the handle from inside the frame, after the request and before the new scene is in
    // place; between Steps a test would see only 0 and then 1. The lambda refers to locals, so the
    // world must not be stepped once the test body has ended.
    world->AddSystem(Phase::Animation, [&] { seenInFrame = h.PercentComplete(); });
    Step();
    EXPECT_FLOAT_EQ(seenInFrame, 0.9f);
}

TEST_F(SceneLoads, FailForAnUnknownSceneAndWhenAnotherSceneWins) {
    SceneLoadHandle unknown = LoadSceneAsync(*world, SceneRef("Nowhere"));
    SceneLoadHandle empty = LoadSceneAsync(*world, SceneRef());
    Step();
    EXPECT_TRUE(unknown.IsDone());
    EXPECT_FALSE(unknown.Succeeded());
    EXPECT_EQ(unknown.Error(), "no scene is registered under the name 'Nowhere'");
    EXPECT_TRUE(empty.IsDone());
    EXPECT_FALSE(empty.Succeeded());
    EXPECT_EQ(world->ActiveSceneName(), "Boot");

    SceneLoadHandle menu = LoadSceneAsync(*world, SceneRef("Menu"));
    Entity* other = world->CreateEntity("Other");
    world->DontDestroyOnLoad(other);
    // A later request in the same frame wins.
    world->AddSystem(Phase::Animation, [&] {
        // The guard makes House the later request: it is asked for only once Menu has reached the
        // world, and not again in frames where nothing is pending.
        if (world->IsSceneLoadPending()) world->LoadScene("House");
    });
    Step();
    EXPECT_TRUE(menu.IsDone());
    EXPECT_FALSE(menu.Succeeded());
    EXPECT_EQ(menu.Error(), "the scene 'House' was loaded in place of 'Menu'");
    EXPECT_EQ(world->ActiveSceneName(), "House");
}

TEST_F(SceneLoads, ReleaseEmptiesTheHandleAndDropsALoadNotYetRequested) {
    SceneLoadHandle early = LoadSceneAsync(*world, SceneRef("Menu"));
    SceneLoadHandle copy = early;
    int raised = 0;
    early.Completed().Add([&](const SceneLoadHandle&) { ++raised; });
    Task<void> completion = early.Completion();
    // Released through the copy and checked through the first handle, which shows that both refer
    // to one load.
    copy.Release();
    EXPECT_FALSE(early.IsValid());
    EXPECT_TRUE(completion.IsCompleted());  // awaiters go on
    // A load wrongly left in the queue would have had time to replace Boot by now.
    Steps(2);
    EXPECT_EQ(world->ActiveSceneName(), "Boot");  // never requested
    EXPECT_EQ(raised, 0);

    SceneLoadHandle done = LoadSceneAsync(*world, SceneRef("House"));
    Step();
    // Releasing after completion is the other case: the handle goes blank, but the world keeps
    // what was loaded.
    ASSERT_TRUE(done.Succeeded());
    done.Release();
    EXPECT_FALSE(done.IsValid());
    EXPECT_FALSE(done.IsDone());
    EXPECT_FLOAT_EQ(done.PercentComplete(), 0.0f);
    EXPECT_EQ(world->ActiveSceneName(), "House");  // a loaded scene stays until another replaces it
}
