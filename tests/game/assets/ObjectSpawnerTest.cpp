// The template database and the spawner: initialisation, lookups, the handle cache, failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/assets/PrefabKeys.h"
#include "support/GameFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using namespace PrefabManagement;

namespace {
// The kind tells which template a copy came from: 1 for Templates/Key, 2 for Templates/OtherKey.
struct Pickup : engine::Component {
    int kind = 0;
};
// Is on no template, so asking for it makes the component lookup fail on a prefab that loads well.
struct Other : engine::Component {};

// Prepares templates and entries but leaves the database asset unregistered until Initialize. A
// test can therefore edit entries first, or skip Initialize to see the spawner without a database.
class Spawner : public testing_support::GameFixture {
protected:
    engine::ScopedAssets assets;
    ObjectSpawnerSystem* spawner = world->CreateEntity("Spawner")->AddComponent<ObjectSpawnerSystem>();
    std::vector<PrefabEntry> entries;
    int templateLoads = 0;

    // Gives each distinct key one entry. AllKeys can repeat a key (GameplayCanvas comes twice),
    // and a second entry for it would raise the duplicate warning and break the test that expects
    // no warnings.
    void SetUp() override {
        RegisterTemplate("Templates/Key", 1);
        RegisterTemplate("Templates/OtherKey", 2);
        for (const std::string& key : PrefabKeys::AllKeys())
            if (std::none_of(entries.begin(), entries.end(),
                             [&](const PrefabEntry& e) { return e.key == key; }))
                entries.push_back({key, engine::TemplateRef("Templates/Key")});
    }
    // The loader runs later, so it captures the key and kind by value. templateLoads counts runs
    // of the loader, not copies made from the template.
    void RegisterTemplate(const std::string& assetKey, int kind) {
        assets.Database().Register<engine::ObjectTemplate>(assetKey, [this, assetKey, kind] {
            ++templateLoads;
            auto t = std::make_shared<engine::ObjectTemplate>(assetKey);
            t->WithRoot<Pickup>([kind](Pickup& p) { p.kind = kind; });
            return t;
        });
    }
    // The loader copies entries when it runs, not when it is registered, so changes made before
    // the load are included.
    void RegisterDatabase() {
        assets.Database().Register<PrefabDatabase>(
            "PrefabDataBase", [this] { return std::make_shared<PrefabDatabase>(PrefabDatabase{entries}); });
    }
    // Steps the world because loads finish on later frames. The limit of five frames turns a task
    // that never ends into a failed expectation instead of an endless loop.
    template <class T>
    T Await(engine::Task<T> task) {
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // A failing ASSERT here leaves only this helper; the calling test still goes on.
    void Initialize() {
        RegisterDatabase();
        engine::Task<void> init = spawner->InitializeAsync(nullptr);
        for (int i = 0; i < 5 && !init.IsCompleted(); ++i) Step();
        ASSERT_TRUE(spawner->IsInitialized());
    }
    engine::Ref<Pickup> SpawnPickup(const std::string& key, glm::vec3 at = {}) {
        return Await(spawner->Spawn<Pickup>(key, at, glm::quat(1, 0, 0, 0)));
    }
};
}  // namespace

TEST_F(Spawner, InitialisesOnceFromTheDatabaseAsset) {
    LogCapture log;
    Initialize();
    std::vector<std::string> info;
    for (const auto& e : log.Entries())
        if (e.level == LogLevel::Info) info.push_back(e.text);
    // Compares the whole list, so an extra, missing or reordered info message fails too.
    EXPECT_EQ(info,
              (std::vector<std::string>{
                  "Initializing ObjectSpawner...", "Loading PrefabDatabase with key 'PrefabDataBase'...",
                  "PrefabDatabase loaded successfully.", "ObjectSpawner initialized."}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // every constant has its entry
    engine::Task<void> again = spawner->InitializeAsync(nullptr);
    // Checked without a Step: the second call has nothing to wait for and only warns.
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ObjectSpawner is already initialized."));
}

TEST_F(Spawner, AFailedDatabaseLoadLeavesItUninitialisedAndSpawnsNothing) {
    LogCapture log;
    // Nothing was registered under the database key, so the load fails. The task still completes,
    // and the failure shows only in IsInitialized and the log.
    engine::Task<void> init = spawner->InitializeAsync(nullptr);
    Steps(2);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_FALSE(spawner->IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load PrefabDatabase."));
    log.Clear();
    EXPECT_FALSE(SpawnPickup(PrefabKeys::GameplayKeys::Key));
    EXPECT_EQ(Await(spawner->GetPrefab<Pickup>("Key")), nullptr);
    EXPECT_EQ(Await(spawner->GetGameobject("Key")), nullptr);
    // One error for each of the three calls above; they return null and do not throw.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ObjectSpawner is not initialized; 'Key' cannot be loaded."));
    EXPECT_EQ(world->FindObjectOfType<Pickup>(), nullptr);
}

TEST_F(Spawner, TheFirstEntryOfAKeyWinsAndKeysAreCheckedAgainstTheConstants) {
    entries.clear();
    entries.push_back({"Key", engine::TemplateRef("Templates/OtherKey")});
    entries.push_back({"Key", engine::TemplateRef("Templates/Key")});
    entries.push_back({"Shark", engine::TemplateRef("Templates/Key")});
    LogCapture log;
    Initialize();
    // Kind 2 belongs to OtherKey, the first of the two entries for this key.
    EXPECT_EQ(SpawnPickup("Key")->kind, 2);
    std::vector<std::string> warnings;
    for (const auto& e : log.Entries())
        if (e.level == LogLevel::Warning) warnings.push_back(e.text);
    ASSERT_GE(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Duplicate key found: Key. Skipping this entry.");
    EXPECT_EQ(warnings[1], "Key 'Shark' from _prefabDict is not defined in PrefabKeys constants.");
    const std::string canvasMissing = "Key 'GameplayCanvas' from PrefabKeys is missing in _prefabDict.";
    // The constants hold this key twice, and the check warns for each occurrence.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), canvasMissing), 2);
    EXPECT_EQ(
        std::count(warnings.begin(), warnings.end(), "Key 'Key' from PrefabKeys is missing in _prefabDict."),
        0);
    // Two warnings for the duplicate and for Shark, then one for each listed constant except Key,
    // the only one with an entry.
    EXPECT_EQ(warnings.size(), 2u + PrefabKeys::AllKeys().size() - 1);
}

TEST_F(Spawner, SpawningAKeyTwiceLoadsItsTemplateOnceAndMakesTwoCopies) {
    Initialize();
    engine::Ref<Pickup> a = SpawnPickup("Key", {1, 0, 0});
    engine::Ref<Pickup> b = SpawnPickup("Key", {2, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(templateLoads, 1);
    EXPECT_EQ(b->Transform().Position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(&a->GetEntity().GetScene(), &world->ActiveScene());
    EXPECT_EQ(spawner->SpawnedObjects().size(), 2u);
}

// All three requests start before any Step, so the second and third arrive while the first load is
// still pending.
TEST_F(Spawner, ConcurrentRequestsForOneKeyShareOneLoad) {
    Initialize();
    auto first = spawner->Spawn<Pickup>("Flask", {}, glm::quat(1, 0, 0, 0));
    auto second = spawner->Spawn<Pickup>("Flask", {}, glm::quat(1, 0, 0, 0));
    auto prefab = spawner->GetPrefab<Pickup>("Flask");
    EXPECT_TRUE(Await(std::move(first)));
    EXPECT_TRUE(Await(std::move(second)));
    EXPECT_NE(Await(std::move(prefab)), nullptr);
    EXPECT_EQ(templateLoads, 1);
    EXPECT_EQ(assets.Database().RequestCount("Templates/Key"), 1);  // the later requests waited for the first
    EXPECT_EQ(assets.Database().ClaimCount("Templates/Key"), 1);    // one handle in the cache
    // The cache held the only claim, so releasing it brings the count from 1 to 0.
    spawner->ReleaseAllPrefabs();
    EXPECT_EQ(assets.Database().ClaimCount("Templates/Key"), 0);
}

TEST_F(Spawner, FailuresLogAndMakeNoCopy) {
    entries.push_back({"Broken", engine::TemplateRef("Templates/Missing")});
    entries.push_back({"Empty", engine::TemplateRef()});
    Initialize();
    // The errors are compared as complete ordered lists, so the unknown key must log its message
    // exactly twice and the other cases once.
    const struct {
        const char* key;
        bool otherComponent;
        std::vector<std::string> errors;
    } cases[] = {
        {"Nope", false, {"Prefab with key 'Nope' not found.", "Prefab with key 'Nope' not found."}},
        {"Broken", false, {"Failed to load prefab with key 'Broken'."}},
        {"Empty", false, {"Invalid AssetReference."}},
        {"Key", true, {"Component of type Other not found on prefab with key 'Key'."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        LogCapture log;
        // The component type is a template argument and cannot come from the table, hence the
        // branch.
        if (c.otherComponent)
            EXPECT_FALSE(Await(spawner->Spawn<Other>(c.key, {}, glm::quat(1, 0, 0, 0))));
        else
            EXPECT_FALSE(SpawnPickup(c.key));
        std::vector<std::string> errors;
        for (const auto& e : log.Entries())
            if (e.level == LogLevel::Error) errors.push_back(e.text);
        EXPECT_EQ(errors, c.errors);
        // Holds for the wrong component as well: no copy of the template is left behind in the
        // world.
        EXPECT_EQ(world->FindObjectOfType<Pickup>(), nullptr);
    }
    // The claim comes from the last case, where the template loaded and only the component was
    // missing.
    EXPECT_EQ(assets.Database().ClaimCount("Templates/Key"), 1);  // the template stays cached
}

TEST_F(Spawner, TheSpawnedListHoldsWeakReferences) {
    world->RegisterScene("Level", [](engine::Scene&) {});
    // Keeps the spawner alive through the scene load, so that only the spawned copy goes.
    world->DontDestroyOnLoad(&spawner->GetEntity());
    Initialize();
    SpawnPickup("Key");
    world->LoadScene("Level");
    Step();
    ASSERT_EQ(spawner->SpawnedObjects().size(), 1u);
    EXPECT_FALSE(spawner->SpawnedObjects()[0]);  // went with its scene
    SpawnPickup("Key");
    // Still one and not two: the dead reference was dropped by the time the new copy was listed.
    EXPECT_EQ(spawner->SpawnedObjects().size(), 1u);
    spawner->ClearSpawnedObjects();
    Step();
    EXPECT_EQ(world->FindObjectOfType<Pickup>(), nullptr);
}

TEST_F(Spawner, PlainAssetsLoadOutsideTheDatabaseAndADestroyedSpawnerReleasesItsTemplates) {
    struct Emotes {
        int count = 20;
    };
    assets.Database().Register<Emotes>("EmotionList", [] { return std::make_shared<Emotes>(); });
    LogCapture log;
    // Runs before Initialize on purpose: this path takes the asset key directly and needs no
    // entry.
    EXPECT_EQ(Await(spawner->LoadGameAssetAsync<Emotes>("EmotionList"))->count, 20);  // no database needed
    EXPECT_EQ(Await(spawner->LoadGameAssetAsync<Emotes>("Nothing")), nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "Failed to load asset with key 'Nothing': no asset is registered under the key 'Nothing'"));
    Initialize();
    SpawnPickup("Key");
    EXPECT_EQ(assets.Database().ClaimCount("Templates/Key"), 1);
    // ReleaseAllPrefabs is not called here, so the claim can only drop to 0 through the spawner's
    // own destruction.
    engine::Destroy(&spawner->GetEntity());
    Step();
    EXPECT_EQ(assets.Database().ClaimCount("Templates/Key"), 0);
}
