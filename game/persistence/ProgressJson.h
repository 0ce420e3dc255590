/*
 * Declares a write and read pair for each record type, from the whole Progress down to single skin
 * entries. The pairs stand in the global namespace, as the records do, because argument-dependent
 * lookup searches there. A record type added to the saved data needs its own pair here.
 */
#pragma once
// How the saved record is written to and read from JSON (found by ADL from engine/storage).
#include "engine/storage/JsonReader.h"
#include "engine/storage/JsonWriter.h"
#include "game/persistence/Progress.h"

void WriteJson(engine::JsonWriter& w, const GlobalProgress& v);
void ReadJson(const engine::JsonReader& r, GlobalProgress& v);
void WriteJson(engine::JsonWriter& w, const Settings& v);
void ReadJson(const engine::JsonReader& r, Settings& v);
void WriteJson(engine::JsonWriter& w, const EquippedSkin& v);
void ReadJson(const engine::JsonReader& r, EquippedSkin& v);
void WriteJson(engine::JsonWriter& w, const PurchasedSkins& v);
void ReadJson(const engine::JsonReader& r, PurchasedSkins& v);
void WriteJson(engine::JsonWriter& w, const SkinProgress& v);
void ReadJson(const engine::JsonReader& r, SkinProgress& v);
void WriteJson(engine::JsonWriter& w, const RewardProgress& v);
void ReadJson(const engine::JsonReader& r, RewardProgress& v);
void WriteJson(engine::JsonWriter& w, const Progress& v);
void ReadJson(const engine::JsonReader& r, Progress& v);
