/*
 * Runs a game world: Frame advances the clocks, calls component hooks and systems phase by phase,
 * then applies destroys and a requested scene change at its end. The active scene is replaced on
 * each load, while the kept scene lives as long as the world. Destroy on an entity or component
 * only marks and queues it; ProcessDestroys runs the callbacks, and FreeDead clears raw pointers
 * out of the hook lists before it frees memory. gCurrent names the world that the static helpers
 * act on, and it is switched during a frame and during destruction.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"

namespace engine {
namespace {
// Live worlds, oldest first; the current one is the newest. A list rather than a chain of
// "previous" pointers, so worlds may end in any order.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
World* gCurrent = nullptr;
// A function-local static is built on first use, so static objects in other source files can
// register during startup, whatever the initialization order.
std::vector<detail::WorldInheritor*>& Inheritors() {
    static std::vector<detail::WorldInheritor*> list;
    return list;
}

// The global random generator of each world: a copy of the one current when the world was made.
RandomGenerator StartRandom(World& world);
PerWorld<RandomGenerator> gRandom(&StartRandom);
// A world without a live creator copies the process-wide generator instead.
RandomGenerator StartRandom(World& world) {
    World* creator = world.Creator();
    return creator ? gRandom.Of(*creator) : Random::ProcessGenerator();
}
RandomGenerator* CurrentRandom() {
    World* world = World::Current();
    return world ? &gRandom.Of(*world) : nullptr;
}
// Installed before any code of the program runs, so a seed given before the first world holds.
[[maybe_unused]] const bool gRandomPerWorld = (Random::SetSource(&CurrentRandom), true);

void Erase(std::vector<Component*>& list, bool (*dead)(const Component*)) {
    list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
}
}  // namespace

// A null clock means the system clock. The time is sampled here, so the first frame's delta runs
// from construction instead of from the clock's own zero.
World::World(std::shared_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      lastNow_(clock_->Now()),
      kept_(std::make_unique<Scene>(*this, "KeptAcrossLoads", -1)),
      active_(std::make_unique<Scene>(*this, "Untitled", -1)),
      scheduler_(*this) {
    // Must be read before gCurrent is replaced. The pointer may outlive the world it names, so it
    // is checked with IsLive before use.
    creator_ = gCurrent;
    LiveWorlds().push_back(this);
    gCurrent = this;
    // Installed services and the random generator start as the creator's, even if it goes first.
    for (detail::WorldInheritor* inheritor : std::vector(Inheritors())) inheritor->Inherit(*this);
}

World::~World() {
    // Afterwards the current world is the one current now (or, if that is this one, the one current
    // when this one was made), if it still lives.
    World* const before = gCurrent == this ? creator_ : gCurrent;
    gCurrent = this;  // the destroy callbacks below see this world
    // Shutdown: every entity is deactivated and destroyed with its callbacks, then the routines,
    // waits and unfinished tasks that still point into this world are dropped.
    for (Scene* scene : {active_.get(), kept_.get()})
        for (Entity* root : scene->RootEntities()) DestroyTree(*root);
    FreeDead();
    scheduler_.Shutdown();
    // Works on the current world's list, so it depends on gCurrent having been set to this world
    // above, and it has to come before the per-world values are released.
    detail::AbandonRunningTasks();
    // Per-world values last, newest first; one made while others go is dropped in a later round.
    while (!slotOrder_.empty()) {
        const std::size_t slot = slotOrder_.back();
        slotOrder_.pop_back();
        // Moved out first, so the slot is already empty while the value's destructor runs. If that
        // destructor stores a new value, SetSlotValue sees an empty slot, queues it again and this
        // loop picks it up.
        std::shared_ptr<void> value = std::move(slots_[slot]);
        value.reset();
    }
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // If B was made while A was current, ending A leaves B current, and ending B goes back to A.
    // If A is already gone, the newest remaining world takes over, or null when none is left.
    gCurrent = IsLive(before) ? before : (live.empty() ? nullptr : live.back());
}

World* World::Current() { return gCurrent; }

// Compares addresses only and never reads through the pointer, so it accepts null and pointers to
// worlds that have already ended.
bool World::IsLive(const World* world) {
    const auto& live = LiveWorlds();
    return world && std::find(live.begin(), live.end(), world) != live.end();
}

World* World::Creator() const { return IsLive(creator_) ? creator_ : nullptr; }

// Slots are filled sparsely: storing slot 5 in a new world makes six entries, five of them null. A
// slot is added to slotOrder_ only when it goes from empty to filled, so replacing a value keeps
// its place in the teardown order.
void* World::SetSlotValue(std::size_t slot, std::shared_ptr<void> value) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    if (!slots_[slot]) slotOrder_.push_back(slot);
    slots_[slot] = std::move(value);
    return slots_[slot].get();
}

void detail::AddWorldInheritor(WorldInheritor* inheritor) { Inheritors().push_back(inheritor); }
void detail::RemoveWorldInheritor(WorldInheritor* inheritor) { std::erase(Inheritors(), inheritor); }

// Numbers are handed out for the whole process, so one slot index means the same thing in every
// world and is never reused.
std::size_t detail::NewWorldSlot() {
    static std::size_t next = 0;
    return next++;
}

ScopedCurrentWorld::ScopedCurrentWorld(World& world) : previous_(gCurrent) { gCurrent = &world; }
ScopedCurrentWorld::~ScopedCurrentWorld() {
    auto& live = LiveWorlds();
    // The previous world may have ended inside this scope; then the newest live world becomes
    // current instead of a dangling pointer.
    gCurrent = World::IsLive(previous_) ? previous_ : (live.empty() ? nullptr : live.back());
}

// ---- entities ----

Entity* World::CreateEntity(std::string name, Entity* parent) {
    // A child always joins its parent's scene, so children created under a kept entity survive
    // scene loads with it.
    Scene& scene = parent ? parent->GetScene() : *active_;
    return scene.CreateEntity(std::move(name), parent);
}

void World::Register(Component& c) {
    // Records creation order, which RunPendingFirstFrames later sorts by. The lists below hold
    // plain pointers, and one component may sit in several of them; FreeDead takes it out of all
    // of them before its memory goes.
    c.sequence_ = nextSequence_++;
    pendingFirstFrames_.push_back(&c);
    if (c.hooks_ & kHookFrame) frameHooks_.push_back(&c);
    if (c.hooks_ & kHookLateFrame) lateHooks_.push_back(&c);
    if (c.hooks_ & kHookFixedStep) fixedHooks_.push_back(&c);
    if (c.hooks_ & kHookApplication) appHooks_.push_back(&c);
}

void World::Destroy(Entity* entity) {
    if (!entity || entity->destroyPending_ || entity->IsDestroyed()) return;
    // The whole subtree is marked at once, so hooks and searches skip it for the rest of the
    // frame, but only its top is queued because DestroyTree gathers the children itself. A later
    // call on the entity or on a marked descendant returns early.
    std::function<void(Entity&)> mark = [&](Entity& e) {
        e.destroyPending_ = true;
        for (auto* child : e.Transform().Children()) mark(child->GetEntity());
    };
    mark(*entity);
    destroyEntities_.push_back(entity);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_ || component->dead_) return;
    component->destroyPending_ = true;
    ++component->GetEntity().componentsVersion_;
    destroyComponents_.push_back(component);
}

void World::DontDestroyOnLoad(Entity* entity) {
    if (!entity || entity->IsDestroyed()) return;
    if (entity->Transform().Parent()) {
        Log::Warning(Str("DontDestroyOnLoad: '", entity->Name(),
                         "' is not a root entity; it is kept with its root only"));
        return;
    }
    if (&entity->GetScene() != kept_.get()) MoveTree(*entity, *kept_);
}

void World::MoveTree(Entity& root, Scene& to) {
    // Collected before anything moves. Only the owning pointers change scene; the entities stay at
    // the same addresses, so parent links and component pointers remain valid.
    std::vector<Entity*> tree;
    std::function<void(Entity&)> collect = [&](Entity& e) {
        tree.push_back(&e);
        for (auto* c : e.Transform().Children()) collect(c->GetEntity());
    };
    collect(root);
    for (Entity* e : tree) {
        Scene& from = *e->scene_;
        auto it =
            std::find_if(from.entities_.begin(), from.entities_.end(), [&](auto& p) { return p.get() == e; });
        if (it == from.entities_.end()) continue;
        to.entities_.push_back(std::move(*it));
        from.entities_.erase(it);
        e->scene_ = &to;
    }
}

// Runs the callbacks at once but frees nothing: the objects stay allocated, marked dead, until
// FreeDead. That lets callbacks and queued pointers still reach them in the meantime.
void World::DestroyTree(Entity& root) {
    if (root.IsDestroyed()) return;
    std::vector<Entity*> tree;
    std::function<void(Entity&)> collect = [&](Entity& e) {
        tree.push_back(&e);
        for (auto* c : e.Transform().Children()) collect(c->GetEntity());
    };
    collect(root);
    for (Entity* e : tree) e->destroyPending_ = true;
    // Deactivate first (parents before children), then OnDestroyed, then the refs go empty.
    for (Entity* e : tree) {
        e->activeInHierarchy_ = false;
        // Indexed with the size read again each time, because a callback may add a component and
        // make the vector reallocate.
        for (std::size_t i = 0; i < e->components_.size(); ++i) {
            Component& c = *e->components_[i];
            e->DeactivateComponent(c);
            scheduler_.StopOwnedBy(&c);
        }
    }
    for (Entity* e : tree)
        for (std::size_t i = 0; i < e->components_.size(); ++i) {
            Component& c = *e->components_[i];
            // A component that was never created gets no OnDestroyed, but it is still marked dead
            // and cleaned up below.
            if (c.created_ && !c.dead_) {
                c.dead_ = true;  // OnDestroyed runs once
                c.OnDestroyed();
            }
            c.dead_ = true;
            scheduler_.StopOwnedBy(&c);  // a routine started from OnDestroyed dies with it
            scheduler_.CancelInvokesOwnedBy(&c);
            c.MarkDestroyed();
        }
    // Only the top of the tree has a surviving parent, whose child list would otherwise keep a
    // pointer to freed memory. Links inside the tree can stay, since all of it goes together.
    if (Transform* parent = root.Transform().Parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.Transform()), siblings.end());
        root.Transform().parent_ = nullptr;
    }
    for (Entity* e : tree) e->MarkEntityDestroyed();
    anyDead_ = true;
}

void World::ProcessDestroys() {
    // A destroy asked for from OnDestroyed is served in the same pass.
    while (!destroyEntities_.empty() || !destroyComponents_.empty()) {
        // The batch is taken out first, so requests made by OnDestroyed land in the emptied member
        // list and are served by the next round instead of changing the vector being walked.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : components) {
            // An earlier round may already have destroyed it along with its entity. The pointer is
            // still readable because memory is freed only after the loop.
            if (c->dead_) continue;
            Entity& e = c->GetEntity();
            e.DeactivateComponent(*c);
            scheduler_.StopOwnedBy(c);
            if (c->created_) {
                c->dead_ = true;
                c->OnDestroyed();
            }
            c->dead_ = true;
            scheduler_.StopOwnedBy(c);
            scheduler_.CancelInvokesOwnedBy(c);
            c->MarkDestroyed();
            anyDead_ = true;
        }
        auto entities = std::move(destroyEntities_);
        destroyEntities_.clear();
        for (Entity* e : entities) DestroyTree(*e);
    }
    FreeDead();
}

void World::FreeDead() {
    if (!anyDead_) return;
    anyDead_ = false;
    auto dead = [](const Component* c) { return c->dead_; };
    // The lists are purged while the components still exist, since the predicate reads dead_
    // through each pointer.
    Erase(pendingFirstFrames_, dead);
    Erase(frameHooks_, dead);
    Erase(lateHooks_, dead);
    Erase(fixedHooks_, dead);
    Erase(appHooks_, dead);
    for (Scene* scene : {active_.get(), kept_.get()}) {
        for (auto& e : scene->entities_) {
            if (e->IsDestroyed()) continue;
            auto& comps = e->components_;
            comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c->dead_; }),
                        comps.end());
        }
        auto& list = scene->entities_;
        // Free the dead entities only after detaching them all: their destructors free components.
        std::vector<std::unique_ptr<Entity>> doomed;
        for (auto& e : list)
            if (e->IsDestroyed()) doomed.push_back(std::move(e));
        // Entries moved into doomed are null by now. They are dropped before any destructor runs,
        // so the scene's list has no holes at that point.
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        doomed.clear();
    }
}

// ---- scenes ----

void World::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}
bool World::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }
void World::SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
int World::BuildIndexOf(std::string_view name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}
// An index out of range gives an empty name, which LoadScene(int) treats as "no such scene".
std::string World::SceneNameAt(int index) const {
    return index >= 0 && index < static_cast<int>(buildList_.size()) ? buildList_[index] : std::string();
}

bool World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error(Str("LoadScene: no scene named '", name, "'"));
        return false;
    }
    // Only the request is stored; the switch happens in ActivatePendingScene at the end of the
    // frame. A second accepted call before then replaces the first, so true means accepted, not
    // loaded.
    pendingScene_ = std::string(name);
    return true;
}
bool World::LoadScene(int buildIndex) {
    std::string name = SceneNameAt(buildIndex);
    if (name.empty()) {
        Log::Error(Str("LoadScene: no scene at build index ", buildIndex));
        return false;
    }
    return LoadScene(name);
}

void World::ActivatePendingScene() {
    if (pendingScene_.empty()) return;
    // Taken and cleared first, so a LoadScene call made by the callbacks or the builder below is
    // kept as a new request for the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    onSceneUnloading_.Raise(*active_);
    for (Entity* root : active_->RootEntities()) DestroyTree(*root);
    // Has to precede the replacement of active_: freeing the old scene first would leave its
    // components' pointers in the hook lists.
    FreeDead();
    active_ = std::make_unique<Scene>(*this, name, BuildIndexOf(name));
    auto it = builders_.find(name);
    // A scene registered with an empty builder is valid and simply starts without entities.
    if (it != builders_.end() && it->second) it->second(*active_);
    onSceneLoaded_.Raise(*active_);
}

// ---- time and frame ----

void World::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN is refused along with negative values; scale < 0
    // would let NaN through.
    if (!(scale >= 0.0f)) {
        Log::Error(Str("SetTimeScale: ", scale, " is not a valid time scale"));
        return;
    }
    time_.timeScale = scale;
    onTimeScaleSet_.Raise(scale);
}

SystemId World::AddSystem(Phase phase, std::function<void()> system, std::string name) {
    systems_.push_back({nextSystem_, phase, std::move(system), std::move(name)});
    return nextSystem_++;
}
void World::RemoveSystem(SystemId id) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](auto& s) { return s.id == id; }),
                   systems_.end());
}
void World::RunSystems(Phase phase) {
    // Indexed because a system may add others while it runs, which can reallocate the vector. One
    // added for the same phase goes to the end and still runs in this pass.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase) continue;
        auto fn = systems_[i].fn;  // a system may remove itself
        if (profiler_) {
            const std::string name = systems_[i].name;
            profiler_->Begin(name);
            fn();
            profiler_->End();
        } else {
            fn();
        }
    }
}

void World::RunPendingFirstFrames() {
    // Works in two passes: first pick the components that are ready, then call them. Components
    // created by those calls are not in due and wait for the next run, while inactive ones stay in
    // the list until they are enabled.
    const std::size_t n = pendingFirstFrames_.size();
    std::vector<Component*> due;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = pendingFirstFrames_[i];
        if (c && !c->dead_ && !c->started_ && c->activeAndEnabled_ && !c->destroyPending_ &&
            !c->entity_->destroyPending_) {
            due.push_back(c);
            pendingFirstFrames_[i] = nullptr;
        } else if (c && c->started_) {
            pendingFirstFrames_[i] = nullptr;
        }
    }
    pendingFirstFrames_.erase(std::remove(pendingFirstFrames_.begin(), pendingFirstFrames_.end(), nullptr),
                              pendingFirstFrames_.end());
    for (Component* c : due) {
        if (c->dead_ || !c->activeAndEnabled_) {  // an earlier first frame changed it
            // Appended at the end and put back in place by the sort below: with 4 and 7 waiting, a
            // returning 2 makes 4, 7, 2 and then 2, 4, 7.
            if (!c->dead_) pendingFirstFrames_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->OnFirstFrame();
    }
    // Keep the creation order for the ones that went back to waiting.
    std::sort(pendingFirstFrames_.begin(), pendingFirstFrames_.end(),
              [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; });
}

void World::RunHooks(std::vector<Component*>& list, void (Component::*hook)()) {
    // Components registered by a hook land beyond n and wait for the next run. Entries leave these
    // lists only in FreeDead, which Frame reaches after its hook passes, so the indexes hold.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->activeAndEnabled_ || !c->started_ || c->destroyPending_ || c->entity_->destroyPending_)
            continue;
        if (profiler_) {
            profiler_->Begin(profiler_->TypeName(typeid(*c)));
            (c->*hook)();
            profiler_->End();
        } else {
            (c->*hook)();
        }
    }
}

void World::Frame() {
    // While a world runs its frame it is the current one, so several worlds (peers in one
    // process) can be stepped one after another.
    ScopedCurrentWorld current(*this);
    inFrame_ = true;
    // 1. clocks
    const double now = clock_->Now();
    // A clock that steps backwards counts as no time passed, so world time never runs in reverse.
    const double real = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    time_.frameCount++;
    time_.unscaledDeltaTime = static_cast<float>(real);
    time_.unscaledTime += real;
    // The cap applies before the scale. With the default cap of 1/3 s, a 0.5 s stall at scale 2
    // gives a delta of about 0.667 s, while the unscaled delta stays 0.5 s.
    time_.deltaTime = static_cast<float>(std::min<double>(real, time_.maximumDeltaTime) * time_.timeScale);
    time_.time += time_.deltaTime;
    RunSystems(Phase::BeginFrame);
    // 2. network
    RunSystems(Phase::Network);
    // 3. fixed steps
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    // Spends the saved-up time in whole steps and carries the rest over: 0.05 s at a step of 0.02
    // runs two steps and leaves about 0.01. The small tolerance keeps rounding from delaying a
    // step that is just due, and a step of zero or less skips the loop, which could otherwise
    // never end.
    while (time_.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        // Repeated for each step, so a component created in one step gets its first frame before
        // the next step's hooks.
        RunPendingFirstFrames();
        time_.inFixedStep = true;
        // Code in a fixed step reads the step length through DeltaTime(); the frame's own value is
        // put back afterwards for the phases that follow.
        time_.deltaTime = time_.fixedDeltaTime;
        RunHooks(fixedHooks_, &Component::OnFixedStep);
        RunSystems(Phase::FixedStep);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    // 4. frame hooks
    RunPendingFirstFrames();
    RunHooks(frameHooks_, &Component::OnFrame);
    // 5. routines, continuations, delayed calls
    {
        ProfileScope routines("routines");
        scheduler_.RunDue();
    }
    // 6-9.
    RunSystems(Phase::Animation);
    RunSystems(Phase::NetworkRender);
    RunHooks(lateHooks_, &Component::OnLateFrame);
    RunSystems(Phase::Draw);
    // 10. end of frame
    scheduler_.RunEndOfFrame();
    // Destroyed entities are gone before a new scene is built, and entities made by its builder
    // get their first frame in the next Frame call.
    ProcessDestroys();
    ActivatePendingScene();
    RunSystems(Phase::EndFrame);
    inFrame_ = false;
}

void World::SetApplicationPaused(bool paused) {
    // Unlike RunHooks, this does not ask for started_, so an active component hears of the change
    // even before its first frame. Components added by a callback are not called in this round.
    const std::size_t n = appHooks_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (appHooks_[i]->activeAndEnabled_ && !appHooks_[i]->dead_) appHooks_[i]->OnApplicationPause(paused);
}
void World::SetApplicationFocused(bool focused) {
    const std::size_t n = appHooks_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (appHooks_[i]->activeAndEnabled_ && !appHooks_[i]->dead_)
            appHooks_[i]->OnApplicationFocus(focused);
}

Entity* World::FindEntity(std::string_view name) const {
    Entity* found = nullptr;
    // The walk cannot stop early, so the check on found keeps the first match. The active scene is
    // searched before the kept one, and inactive entities never match.
    ForEachEntity([&](Entity& e) {
        if (!found && e.ActiveInHierarchy() && e.Name() == name) found = &e;
    });
    return found;
}
void World::ForEachEntity(const std::function<void(Entity&)>& fn) const {
    for (Scene* scene : {active_.get(), kept_.get()})
        for (std::size_t i = 0; i < scene->entities_.size(); ++i) {
            Entity& e = *scene->entities_[i];
            if (!e.IsDestroyed() && !e.destroyPending_) fn(e);
        }
}

// ---- free helpers ----

void Destroy(Entity* entity) {
    // Goes to the entity's own world, which need not be the current one.
    if (entity) entity->GetWorld().Destroy(entity);
}
void Destroy(Component* component) {
    if (component) component->GetWorld().Destroy(component);
}
void DontDestroyOnLoad(Entity* entity) {
    if (entity) entity->GetWorld().DontDestroyOnLoad(entity);
}

// ---- Time facade ----

namespace {
TimeState& CurrentTime() {
    // With no current world, readers get these defaults: zero times, a time scale of 1 and a fixed
    // step of 0.02. SetTimeScale does nothing in that case, so the shared fallback is not changed
    // through it.
    static TimeState none;
    return gCurrent ? gCurrent->GetTime() : none;
}
}  // namespace
float Time::DeltaTime() { return CurrentTime().deltaTime; }
float Time::UnscaledDeltaTime() { return CurrentTime().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return CurrentTime().fixedDeltaTime; }
double Time::TimeSinceStart() { return CurrentTime().time; }
double Time::UnscaledTimeSinceStart() { return CurrentTime().unscaledTime; }
float Time::TimeScale() { return CurrentTime().timeScale; }
void Time::SetTimeScale(float scale) {
    if (gCurrent) gCurrent->SetTimeScale(scale);
}
std::uint64_t Time::FrameCount() { return CurrentTime().frameCount; }

}  // namespace engine
