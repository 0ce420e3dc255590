/*
 * Maps every saved record to and from JSON, key by key. For most records a template names the
 * fields once: writing instantiates it with a JsonWriter and a const record, reading with a const
 * JsonReader and a writable one. Progress sits at the top, and its fields are records with their
 * own WriteJson and ReadJson pairs here. Reading skins has one more step, which fills in missing
 * kinds.
 */
#include "game/persistence/ProgressJson.h"

// One list of fields per record serves both directions, so the key order cannot drift apart.
template <class W, class T>
static void GlobalFields(W& w, T& v) {
    // The strings are the stored keys. Renaming a member is harmless, but changing a string cuts
    // off the value in records already saved.
    w.Field("softCurrency", v.softCurrency);
    w.Field("hardCurrency", v.hardCurrency);
    w.Field("keysCount", v.keysCount);
    w.Field("nibbetsCount", v.nibbetsCount);
    w.Field("recordTime", v.recordTime);
    w.Field("rewardTimer", v.rewardTimer);
    w.Field("gameRate", v.gameRate);
    w.Field("tutorialCompleted", v.tutorialCompleted);
    w.Field("victoryCount", v.victoryCount);
    w.Field("tutorialStep", v.tutorialStep);
    w.Field("playerNickName", v.playerNickName);
    w.Field("danceNumber", v.danceNumber);
}
void WriteJson(engine::JsonWriter& w, const GlobalProgress& v) { GlobalFields(w, v); }
void ReadJson(const engine::JsonReader& r, GlobalProgress& v) { GlobalFields(r, v); }

template <class W, class T>
static void SettingsFields(W& w, T& v) {
    w.Field("music", v.music);
    w.Field("sounds", v.sounds);
    w.Field("sensitivity", v.sensitivity);
    w.Field("trackNumber", v.trackNumber);
    w.Field("language", v.language);
}
void WriteJson(engine::JsonWriter& w, const Settings& v) { SettingsFields(w, v); }
// A NaN volume is written as null, and null does not fit a float: the field keeps its default.
void ReadJson(const engine::JsonReader& r, Settings& v) { SettingsFields(r, v); }

// This pair spells out its fields in both directions, so a new field must be added to each by
// hand, in the same order and with the same key.
void WriteJson(engine::JsonWriter& w, const EquippedSkin& v) {
    w.Field("type", v.type);
    w.Field("id", v.id);
}
void ReadJson(const engine::JsonReader& r, EquippedSkin& v) {
    r.Field("type", v.type);
    r.Field("id", v.id);
}
void WriteJson(engine::JsonWriter& w, const PurchasedSkins& v) {
    w.Field("type", v.type);
    w.Field("ids", v.ids);
}
void ReadJson(const engine::JsonReader& r, PurchasedSkins& v) {
    r.Field("type", v.type);
    r.Field("ids", v.ids);
}

template <class W, class T>
static void SkinFields(W& w, T& v) {
    w.Field("nibbetSkin", v.nibbetSkin);
    w.Field("broughtNibbetSkins", v.broughtNibbetSkins);
    w.Field("monsterSkin", v.monsterSkin);
    w.Field("broughtMonsterSkins", v.broughtMonsterSkins);
    // The elements of these two lists go through the EquippedSkin and PurchasedSkins pairs above.
    w.Field("equipped", v.equipped);
    w.Field("purchased", v.purchased);
}
void WriteJson(engine::JsonWriter& w, const SkinProgress& v) { SkinFields(w, v); }
void ReadJson(const engine::JsonReader& r, SkinProgress& v) {
    SkinFields(r, v);
    // Must come after the fields are read: the lists from the text take the place of the defaults
    // and may lack a kind.
    v.AddMissingKinds();
}

void WriteJson(engine::JsonWriter& w, const RewardProgress& v) {
    w.Field("lastReward", v.lastReward);
    w.Field("rewardCounter", v.rewardCounter);
}
void ReadJson(const engine::JsonReader& r, RewardProgress& v) {
    r.Field("lastReward", v.lastReward);
    r.Field("rewardCounter", v.rewardCounter);
}

template <class W, class T>
static void ProgressFields(W& w, T& v) {
    // The order here sets the order of the four sections in the saved text.
    w.Field("globalProgress", v.globalProgress);
    w.Field("settings", v.settings);
    w.Field("skinProgress", v.skinProgress);
    w.Field("rewardProgress", v.rewardProgress);
}
void WriteJson(engine::JsonWriter& w, const Progress& v) { ProgressFields(w, v); }
void ReadJson(const engine::JsonReader& r, Progress& v) { ProgressFields(r, v); }
