#pragma once
// The one saved record. Field names are the JSON keys and the field order is the key order of the
// stored text; enumerations are stored as integers.
#include <string>
#include <vector>

#include "game/core/GameplayType.h"
#include "game/core/MonsterType.h"
#include "game/localization/Language.h"
#include "game/persistence/CustomSkinType.h"

struct GlobalProgress {
    int softCurrency = 0;
    int hardCurrency = 0;
    int keysCount = 0;
    int nibbetsCount = 0;
    float recordTime = 0.0f;
    std::string rewardTimer;
    bool gameRate = false;
    bool tutorialCompleted = false;
    int victoryCount = 0;
    GameplayType tutorialStep = GameplayType::Nibbet;
    std::string playerNickName;
    int danceNumber = 0;
};

struct Settings {
    static constexpr float kDefaultMusic = 0.4f;
    static constexpr float kDefaultSounds = 1.0f;

    float music = kDefaultMusic;
    float sounds = kDefaultSounds;
    float sensitivity = 1.0f;
    int trackNumber = 0;
    Language language = Language::English;

    Settings() = default;
    // Sets the language itself, from the system language.
    Settings(float music, float sounds, float sensitivity, int trackNumber);
};

// The language a fresh record starts with: the system's when it is one of ours, else English.
Language LanguageFromSystem();

struct EquippedSkin {
    CustomSkinType type = CustomSkinType::Bodies;
    int id = 0;
    EquippedSkin() = default;
    explicit EquippedSkin(CustomSkinType kind) : type(kind) {}
};

struct PurchasedSkins {
    CustomSkinType type = CustomSkinType::Bodies;
    std::vector<int> ids;
    PurchasedSkins() = default;
    explicit PurchasedSkins(CustomSkinType kind) : type(kind), ids{0} {}
    PurchasedSkins(CustomSkinType kind, int id) : type(kind), ids{id} {}
};

struct SkinProgress {
    int nibbetSkin = 0;
    std::vector<int> broughtNibbetSkins{0};
    MonsterType monsterSkin = MonsterType::Shark;
    std::vector<MonsterType> broughtMonsterSkins{MonsterType::Shark};
    std::vector<EquippedSkin> equipped = DefaultEquipped();
    std::vector<PurchasedSkins> purchased = DefaultPurchased();

    // Each looks up the first entry of the kind. A kind without an entry (a damaged record) is
    // answered as not owned and not equipped, id 0; buying or equipping it adds the entry.
    void BuySkin(CustomSkinType type, int id);
    void EquipSkin(CustomSkinType type, int id);
    bool IsPurchased(CustomSkinType skinType, int id) const;
    bool IsEquipped(CustomSkinType skinType, int id) const;
    int GetActiveId(CustomSkinType skinType) const;
    int GetSkinId() const { return nibbetSkin; }

    // Adds the entries of kinds 0..4 a stored text lacked, each with id 0.
    void AddMissingKinds();

    static std::vector<EquippedSkin> DefaultEquipped();
    static std::vector<PurchasedSkins> DefaultPurchased();
};

struct RewardProgress {
    std::string lastReward;
    int rewardCounter = 0;
};

struct Progress {
    GlobalProgress globalProgress;
    Settings settings;
    SkinProgress skinProgress;
    RewardProgress rewardProgress;

    // A fresh record: default look sensitivity of the running platform (from the composition
    // root's Configs), music 0.4, sounds 1.0, track 0, the system language.
    Progress();
};
