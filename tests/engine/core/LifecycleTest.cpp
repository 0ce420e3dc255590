// Entities, components and their lifecycle: order of hooks, activation, deferred destroy, Refs,
// scene loads and objects kept across them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace engine;
using testing_support::WorldFixture;

namespace {
// Outlives each test's world, and ending a world can itself add records, so SetUp clears it before
// a test rather than relying on the previous one to leave it empty.
std::vector<std::string> gCalls;

struct Recorder : Component {
    std::string id = "?";
    void OnCreate() override { gCalls.push_back(id + ".create"); }
    void OnActivate() override { gCalls.push_back(id + ".activate"); }
    void OnFirstFrame() override { gCalls.push_back(id + ".first"); }
    void OnFrame() override { gCalls.push_back(id + ".frame"); }
    void OnLateFrame() override { gCalls.push_back(id + ".late"); }
    void OnFixedStep() override { gCalls.push_back(id + ".fixed"); }
    void OnDeactivate() override { gCalls.push_back(id + ".deactivate"); }
    void OnDestroyed() override { gCalls.push_back(id + ".destroyed"); }
};

// On an active entity AddComponent has already run OnCreate and OnActivate when it returns, so
// tests that compare the whole log clear it after setting up.
Recorder* AddRecorder(Entity* e, std::string id) {
    auto* r = e->AddComponent<Recorder>();
    r->id = std::move(id);  // set after OnCreate ran with "?": records for AddComponent itself use "?"
    return r;
}

class Lifecycle : public WorldFixture {
protected:
    void SetUp() override { gCalls.clear(); }
};
}  // namespace

TEST_F(Lifecycle, FirstFrameThenHooksInCreationOrderAndFixedStepsOnScaledTime) {
    Entity* a = world->CreateEntity("a");
    AddRecorder(a, "A");
    Entity* b = world->CreateEntity("b");
    AddRecorder(b, "B");
    gCalls.clear();
    Step(0.02);  // exactly one fixed step
    // Each hook runs for all components before the next hook starts, and first-frame hooks come
    // ahead of even the fixed steps.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.first", "B.first", "A.fixed", "B.fixed", "A.frame",
                                                "B.frame", "A.late", "B.late"}));
    gCalls.clear();
    // With scaled time stopped, even a 0.1 s frame yields no fixed step, while the frame and late
    // hooks still run and see a delta of 0.
    world->SetTimeScale(0);
    Step(0.1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.frame", "B.frame", "A.late", "B.late"}));
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

TEST_F(Lifecycle, InactiveEntityCreatesComponentsOnlyWhenFirstActivated) {
    Entity* e = world->CreateEntity("e");
    // Has to come before AddComponent, or OnCreate would run at once. Because creation waits, the
    // id set below is already in place and the records read "R" instead of "?".
    e->SetActive(false);
    auto* r = e->AddComponent<Recorder>();
    r->id = "R";
    Step();
    EXPECT_TRUE(gCalls.empty());
    e->SetActive(true);
    // Both hooks run inside SetActive itself; no frame is needed. OnFirstFrame still waits for the
    // next step.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"R.create", "R.activate"}));
    gCalls.clear();
    // Far shorter than the 0.02 s fixed step, so no "fixed" record is expected in the list.
    Step(0.001);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"R.first", "R.frame", "R.late"}));
}

TEST_F(Lifecycle, ParentDeactivationReachesChildrenAndDisabledComponentsSkipHooks) {
    Entity* parent = world->CreateEntity("p");
    Entity* child = world->CreateEntity("c", parent);
    auto* r = AddRecorder(child, "C");
    Step(0.001);
    gCalls.clear();
    parent->SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"C.deactivate"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched by its parent, which is how it can come back when the
    // parent does.
    EXPECT_TRUE(child->ActiveSelf());
    gCalls.clear();
    Step(0.001);
    EXPECT_TRUE(gCalls.empty());
    // The hierarchy is active again, so the silence checked below can come only from the disabled
    // component. The clear discards whatever these two calls log themselves.
    parent->SetActive(true);
    r->SetEnabled(false);
    gCalls.clear();
    Step(0.001);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadEmpty) {
    Entity* parent = world->CreateEntity("p");
    Entity* child = world->CreateEntity("c", parent);
    auto* rp = AddRecorder(parent, "P");
    auto* rc = AddRecorder(child, "C");
    Ref<Entity> refChild = child;
    Ref<Recorder> refComp = rc;
    Step(0.001);
    gCalls.clear();
    // Only the parent is named; the child has to go with it, as the expected records and the final
    // entity count of 0 show.
    Destroy(parent);
    EXPECT_TRUE(refChild);  // still there until the frame ends
    Step(0.001);
    // Deactivation of the whole tree first, then OnDestroyed; no frame hooks once destroyed.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"P.deactivate", "C.deactivate", "P.destroyed", "C.destroyed"}));
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refComp);
    EXPECT_EQ(refComp.Get(), nullptr);
    (void)rp;
    EXPECT_EQ(world->ActiveScene().EntityCount(), 0);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsEntity) {
    Entity* e = world->CreateEntity("e");
    auto* r = AddRecorder(e, "R");
    Ref<Recorder> ref = r;
    Destroy(r);
    // The component stays allocated until the step, but a look-up must already treat it as gone,
    // so code running later in the same frame cannot pick it up again.
    EXPECT_EQ(e->GetComponent<Recorder>(), nullptr);  // look-ups skip it at once
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<Entity>(e));
    EXPECT_TRUE(e->Components().empty());
}

TEST_F(Lifecycle, ComponentLookUpInChildrenHonoursInactive) {
    Entity* root = world->CreateEntity("root");
    Entity* hidden = world->CreateEntity("hidden", root);
    hidden->AddComponent<Recorder>()->id = "H";
    hidden->SetActive(false);
    // By default the downward search passes over inactive entities; the true argument includes
    // them.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    // The upward search begins at the entity itself: hidden holds the component, and root has
    // none.
    EXPECT_EQ(hidden->GetComponentInParent<Recorder>(), hidden->GetComponent<Recorder>());
}

TEST_F(Lifecycle, SceneLoadDestroysAllButKeptEntitiesAndTheirChildren) {
    world->RegisterScene("Boot", [](Scene& s) { s.CreateEntity("boot-thing"); });
    world->RegisterScene("Menu", [](Scene& s) { s.CreateEntity("menu-thing"); });
    world->SetBuildList({"Boot", "Menu"});
    // The index refers to the build list, so 0 is "Boot". The call only queues the load; the step
    // after it makes the scene active.
    ASSERT_TRUE(world->LoadScene(0));
    Step();
    EXPECT_EQ(world->ActiveSceneName(), "Boot");
    EXPECT_EQ(world->ActiveScene().BuildIndex(), 0);
    Entity* root = world->CreateEntity("root");
    Entity* child = world->CreateEntity("child", root);
    AddRecorder(child, "K");
    Entity* doomed = world->FindEntity("boot-thing");
    ASSERT_NE(doomed, nullptr);
    Ref<Entity> doomedRef = doomed;
    AddRecorder(doomed, "D");
    // Given the root only, yet the child and its recorder must survive the load as well.
    world->DontDestroyOnLoad(root);
    // Uses up the first-frame records, so that the list compared after the load holds only the
    // per-frame hooks and the teardown.
    Step(0.001);
    gCalls.clear();
    ASSERT_TRUE(world->LoadScene("Menu"));
    Step(0.001);
    EXPECT_EQ(world->ActiveSceneName(), "Menu");
    EXPECT_FALSE(doomedRef);
    // The old scene finishes its whole frame before the load tears it down. K shows no deactivate
    // or activate, so being kept across a load is invisible to a component.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"K.frame", "D.frame", "K.late", "D.late", "D.deactivate",
                                                "D.destroyed"}));
    EXPECT_NE(world->FindEntity("child"), nullptr);
    EXPECT_NE(world->FindEntity("menu-thing"), nullptr);
    // A child made later under a kept entity is kept too.
    Entity* late = world->CreateEntity("late", root);
    EXPECT_EQ(&late->GetScene(), &world->KeptScene());
    LogCapture log;
    // An unknown name is refused at the call, with an error that names it; the capture has to
    // exist before the call to see that message.
    EXPECT_FALSE(world->LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(Lifecycle, ReparentingKeepsOrResetsWorldPlacement) {
    Entity* a = world->CreateEntity("a");
    a->Transform().SetPosition({10, 0, 0});
    Entity* b = world->CreateEntity("b");
    b->Transform().SetPosition({1, 2, 3});
    // true keeps the world position: x stays 1 under a parent at 10, so the local x becomes 1 - 10
    // = -9.
    b->Transform().SetParent(&a->Transform(), true);
    EXPECT_NEAR(b->Transform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b->Transform().LocalPosition().x, -9.0f, 1e-5f);
    Entity* c = world->CreateEntity("c");
    c->Transform().SetPosition({1, 2, 3});
    // false keeps the local position instead: local x 1 under a parent at 10 puts the world x at
    // 11.
    c->Transform().SetParent(&a->Transform(), false);
    EXPECT_NEAR(c->Transform().Position().x, 11.0f, 1e-5f);
    LogCapture log;
    // c is already a child of a, so accepting this would make a its own ancestor and any walk up
    // the parents endless. The refusal leaves a without a parent.
    a->Transform().SetParent(&c->Transform());  // a cycle is refused
    EXPECT_EQ(a->Transform().Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST_F(Lifecycle, ShutdownRunsDestroyCallbacks) {
    AddRecorder(world->CreateEntity("e"), "E");
    // Ends the world with no further frame, so the destroy callbacks must come from its teardown.
    // The fixture's world is null from here on.
    world.reset();
    EXPECT_EQ(gCalls.back(), "E.destroyed");
}

TEST(Worlds, CurrentWorldFollowsFramesAndSurvivesAnyOrderOfEnding) {
    auto clockA = std::make_shared<FakeClock>();
    auto a = std::make_unique<World>(clockA);
    // The newest world becomes the current one, so b is current although a still exists.
    auto b = std::make_unique<World>();
    EXPECT_EQ(World::Current(), b.get());
    World* seen = nullptr;
    a->AddSystem(Phase::BeginFrame, [&] { seen = World::Current(); });
    a->Frame();
    EXPECT_EQ(seen, a.get());              // a world is current during its own frame
    EXPECT_EQ(World::Current(), b.get());  // and the outer one comes back after
    a.reset();                             // the older one ends first
    // Ending a world that is not current leaves the current one alone. When b ends too, the result
    // must be null and not a pointer back to the dead a.
    EXPECT_EQ(World::Current(), b.get());
    b.reset();
    EXPECT_EQ(World::Current(), nullptr);
}

TEST_F(Lifecycle, AnEntityBeingDestroyedIsNotReactivatedByAReparent) {
    Entity* holder = world->CreateEntity("holder");
    holder->SetActive(false);
    Entity* doomed = world->CreateEntity("doomed");
    AddRecorder(doomed, "D");
    Destroy(doomed);
    // Cleared after Destroy, so the single deactivate expected below is logged later than that
    // call.
    gCalls.clear();
    // A handler moves the doomed entity around before the frame ends.
    doomed->Transform().SetParent(&holder->Transform());
    // Activating the holder would normally activate its new child. The doomed entity must stay out
    // of that: no "D.activate", and only one deactivate across the reparent, this call and the
    // final destroy.
    holder->SetActive(true);
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"D.deactivate", "D.destroyed"}));
}
