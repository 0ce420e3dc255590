// Assets by key: loads on a later frame, one shared cached copy, claims and release, failures as
// results.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Assets.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
// The value holds the number of the making that produced the object, so a test can tell a cached
// copy from a new one.
struct Settings {
    int value = 0;
};
// An unrelated type, used to ask for an asset under the wrong type.
struct Other {};

// Works on a scoped database that is also the current one, so loads through the database and
// through AssetRef reach the same assets. The reference is initialised from the member above it,
// so that order has to stay.
class AssetLoads : public testing_support::WorldFixture {
protected:
    ScopedAssets scoped;
    AssetDatabase& db = scoped.Database();
    int made = 0;

    void SetUp() override {
        // The maker runs when an asset is actually made, not on registration, and counts its runs.
        db.Register<Settings>("Settings", [this] {
            ++made;
            auto s = std::make_shared<Settings>();
            s->value = made;
            return s;
        });
    }
    // Runs frames until the task completes (at most a few).
    template <class T>
    T Await(Task<T> task) {
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
        // An EXPECT, because ASSERT macros return without a value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};
}  // namespace

TEST_F(AssetLoads, CompleteOnALaterFrameAndShareOneCachedCopy) {
    // The two loads start before any frame runs, one on the database and one through a reference.
    // They have to share a single making.
    Task<AssetHandle<Settings>> first = db.LoadAsync<Settings>("Settings");
    Task<AssetHandle<Settings>> second = AssetRef<Settings>("Settings").LoadAsync();
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_EQ(made, 0);
    Step();
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    AssetHandle<Settings> a = first.Result(), b = second.Result();
    ASSERT_TRUE(a.Succeeded());
    EXPECT_EQ(a.Asset(), b.Asset());
    EXPECT_EQ(made, 1);
    // Claims and requests are separate counts: claims drop again on release, while requests tell
    // how many loads were asked for.
    EXPECT_EQ(db.ClaimCount("Settings"), 2);
    EXPECT_EQ(db.RequestCount("Settings"), 2);
    // A later load while claims remain gets the same copy.
    AssetHandle<Settings> c = Await(db.LoadAsync<Settings>("Settings"));
    EXPECT_EQ(c.Asset(), a.Asset());
    EXPECT_EQ(made, 1);
}

TEST_F(AssetLoads, ReleasingTheLastClaimDropsTheCachedCopyButNotTheHoldersObject) {
    AssetHandle<Settings> a = Await(db.LoadAsync<Settings>("Settings"));
    // Copying a handle does not add a claim; copies share the one from their load. That is why a
    // further load makes the count 2 and not 3.
    AssetHandle<Settings> copyOfA = a;
    std::shared_ptr<Settings> held = a.Asset();
    {
        AssetHandle<Settings> dropped = Await(db.LoadAsync<Settings>("Settings"));
        EXPECT_EQ(db.ClaimCount("Settings"), 2);
    }  // the last copy of a handle going ends its claim
    EXPECT_EQ(db.ClaimCount("Settings"), 1);
    // Releasing through one copy ends the shared claim for all of them, and a second release must
    // not lower the count again.
    copyOfA.Release();
    EXPECT_FALSE(a.IsValid());  // every copy sees the release
    EXPECT_EQ(a.Get(), nullptr);
    a.Release();  // harmless again
    EXPECT_EQ(db.ClaimCount("Settings"), 0);
    EXPECT_EQ(held->value, 1);
    // With no claims left the cached copy is gone and the maker runs a second time. The old object
    // is still held, so its address cannot be reused and the comparison below is meaningful.
    AssetHandle<Settings> fresh = Await(db.LoadAsync<Settings>("Settings"));
    EXPECT_EQ(made, 2);
    EXPECT_NE(fresh.Asset(), held);
}

TEST_F(AssetLoads, FailuresAreResultsWithAReason) {
    // One maker throws and one returns null; both have to end as a failed handle with a reason,
    // not as an exception in the caller.
    db.Register<Settings>("Throws",
                          []() -> std::shared_ptr<Settings> { throw std::runtime_error("disk on fire"); });
    db.Register<Settings>("Nothing", [] { return std::shared_ptr<Settings>(); });
    // Registered correctly under its own type; the failure comes from loading it as Settings.
    db.Register<Other>("Other", [] { return std::make_shared<Other>(); });
    const struct {
        const char* key;
        const char* reason;
    } cases[] = {
        {"Missing", "no asset is registered under the key 'Missing'"},
        {"Other", "the asset 'Other' is a Other, not a Settings"},
        {"Throws", "making the asset 'Throws' failed: disk on fire"},
        {"Nothing", "the asset 'Nothing' could not be made"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AssetHandle<Settings> h = Await(db.LoadAsync<Settings>(c.key));
        // A failed load still gives a valid handle, because it carries the reason. It holds no
        // claim, so there is nothing to release.
        EXPECT_TRUE(h.IsValid());
        EXPECT_FALSE(h.Succeeded());
        EXPECT_EQ(h.Asset(), nullptr);
        EXPECT_EQ(h.Error(), c.reason);
        EXPECT_EQ(db.ClaimCount(c.key), 0);
    }
}

TEST_F(AssetLoads, RegisteringAgainReplacesAndOldClaimsLeaveTheNewOneAlone) {
    AssetHandle<Settings> old = Await(db.LoadAsync<Settings>("Settings"));
    db.Register<Settings>("Settings", [] {
        auto s = std::make_shared<Settings>();
        // The value 100 cannot come from the first maker, whose first object has the value 1.
        s->value = 100;
        return s;
    });
    AssetHandle<Settings> now = Await(db.LoadAsync<Settings>("Settings"));
    EXPECT_EQ(now->value, 100);
    // The old handle's claim belongs to the replaced registration. Releasing it must not count
    // against the new asset, whose single claim remains.
    old.Release();
    EXPECT_EQ(db.ClaimCount("Settings"), 1);
}

TEST_F(AssetLoads, ScopedDatabasesNestAndRestore) {
    AssetDatabase* outer = &Assets::Database();
    EXPECT_EQ(outer, &db);
    {
        ScopedAssets inner;
        EXPECT_EQ(&Assets::Database(), &inner.Database());
        // The inner database does not fall back to the outer one, so a nested scope starts empty.
        EXPECT_FALSE(Assets::Database().Contains("Settings"));
    }
    // Leaving the block destroys the inner scope, which makes the outer database current again
    // with its registrations intact.
    EXPECT_EQ(&Assets::Database(), outer);
    EXPECT_TRUE(Assets::Database().Contains("Settings"));
    // A reference made without a key is invalid.
    EXPECT_FALSE(AssetRef<Settings>().IsValid());
    EXPECT_TRUE(AssetRef<Settings>("Settings").IsValid());
}
