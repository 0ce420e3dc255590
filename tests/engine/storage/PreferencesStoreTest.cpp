// The key-value semantics every preferences store shares, seen through the memory store.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferencesStore.h"

using namespace engine;

TEST(PreferencesStore, EachKeyHoldsOneKindAndOtherKindsReadAsDefault) {
    MemoryPreferencesStore store;
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_EQ(store.GetFloat("missing", 0.5f), 0.5f);
    EXPECT_FALSE(store.HasKey("missing"));

    // The same key takes an int, a string and a float in turn; each set replaces the value
    // together with its kind. Nothing is converted: the int 3 read as a float gives the default
    // 1.5, not 3.0.
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
    store.SetString("k", "{\"json\":true}");
    EXPECT_EQ(store.GetString("k"), "{\"json\":true}");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    store.SetFloat("k", 0.25f);
    EXPECT_EQ(store.GetFloat("k"), 0.25f);
    EXPECT_EQ(store.GetString("k"), "");

    // The empty string is a valid key, and an empty value still counts as present. HasKey tells
    // such a value from a missing key, which GetString alone cannot.
    store.SetString("", "empty key");
    store.SetString("cl\xc3\xa9", "");
    EXPECT_TRUE(store.HasKey(""));
    EXPECT_TRUE(store.HasKey("cl\xc3\xa9"));
    store.DeleteKey("k");
    // Deleting an absent key does nothing, and the other entries stay.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetString(""), "empty key");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey(""));
    EXPECT_FALSE(store.HasKey("cl\xc3\xa9"));
}

TEST(PreferencesStore, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    MemoryPreferencesStore store;
    store.SetFloat("volume", 0.4f);
    LogCapture log;
    // A refused set neither overwrites nor removes the stored 0.4, and the one for a new key does
    // not create it. Each logs one warning that names its key.
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("other", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("volume"), 0.4f);
    EXPECT_FALSE(store.HasKey("other"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'volume'"));
}

TEST(MemoryPreferencesStore, CountsSavesAndFailsThemWhenTold) {
    MemoryPreferencesStore store;
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 2);

    LogCapture log;
    // Stays in force until it is switched off again. A failed save logs an error and leaves the
    // count alone, so the count goes 2, 2, 3.
    store.SetFailSaves(true);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    store.SetFailSaves(false);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 3);
}
