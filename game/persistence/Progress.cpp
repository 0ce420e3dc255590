/*
 * Fills a new progress record with its defaults and answers questions about owned and worn outfit
 * parts. The Progress constructor takes the sensitivity from Configs and the language from the
 * system. The skin methods share one lookup by kind over two lists, equipped with a single id per
 * kind and purchased with many. Buying and equipping are independent: neither checks or changes
 * the other's list.
 */
#include "game/persistence/Progress.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "game/core/EntryPoint.h"

Language LanguageFromSystem() {
    switch (engine::Application::Services().SystemLanguage()) {
        case engine::SystemLanguage::French:
            return Language::French;
        case engine::SystemLanguage::Portuguese:
            return Language::Portuguese;
        case engine::SystemLanguage::Russian:
            return Language::Russian;
        case engine::SystemLanguage::Spanish:
            return Language::Spanish;
        case engine::SystemLanguage::Turkish:
            return Language::Turkish;
        default:
            return Language::English;
    }
}

Settings::Settings(float music_, float sounds_, float sensitivity_, int trackNumber_)
    : music(music_),
      sounds(sounds_),
      sensitivity(sensitivity_),
      trackNumber(trackNumber_),
      language(LanguageFromSystem()) {}

namespace {
float DefaultSensitivity() {
    // Start-up publishes the root and sets the platform flag before it creates the record.
    if (EntryPoint* root = EntryPoint::Instance()) return root->Configs().DefaultSensitivity();
    // Without a root, the defaults of a newly made Configs are used.
    return ::Configs().DefaultSensitivity();
}
}  // namespace

Progress::Progress() : settings(Settings::kDefaultMusic, Settings::kDefaultSounds, DefaultSensitivity(), 0) {}

// One entry for each kind from 0 to 4, each wearing id 0. Kind 5, Skin, is left out because
// nibbetSkin holds it.
std::vector<EquippedSkin> SkinProgress::DefaultEquipped() {
    std::vector<EquippedSkin> list;
    for (int kind = 0; kind <= 4; ++kind) list.emplace_back(static_cast<CustomSkinType>(kind));
    return list;
}
// The one-argument constructor puts id 0 in each list, so the part worn by default also counts as
// owned.
std::vector<PurchasedSkins> SkinProgress::DefaultPurchased() {
    std::vector<PurchasedSkins> list;
    for (int kind = 0; kind <= 4; ++kind) list.emplace_back(static_cast<CustomSkinType>(kind));
    return list;
}

namespace {
// List is deduced as const in the const methods, so one template yields read-only iterators there
// and writable ones in BuySkin and EquipSkin.
template <class List>
auto FindKind(List& list, CustomSkinType type) {
    return std::find_if(list.begin(), list.end(), [&](auto& e) { return e.type == type; });
}
}  // namespace

void SkinProgress::BuySkin(CustomSkinType type, int id) {
    auto it = FindKind(purchased, type);
    if (it == purchased.end())
        purchased.emplace_back(type, id);
    else
        it->ids.push_back(id);  // no check for an id already present: it is listed again
}
void SkinProgress::EquipSkin(CustomSkinType type, int id) {
    auto it = FindKind(equipped, type);
    if (it == equipped.end()) {
        equipped.emplace_back(type);
        // The constructor takes only the kind and leaves id at 0, so the id is set afterwards.
        equipped.back().id = id;
    } else {
        it->id = id;
    }
}
bool SkinProgress::IsPurchased(CustomSkinType skinType, int id) const {
    auto it = FindKind(purchased, skinType);
    return it != purchased.end() && std::find(it->ids.begin(), it->ids.end(), id) != it->ids.end();
}
bool SkinProgress::IsEquipped(CustomSkinType skinType, int id) const {
    auto it = FindKind(equipped, skinType);
    return it != equipped.end() && it->id == id;
}
// A result of 0 can mean either that id 0 is worn or that the kind has no entry; IsEquipped tells
// the two apart.
int SkinProgress::GetActiveId(CustomSkinType skinType) const {
    auto it = FindKind(equipped, skinType);
    return it == equipped.end() ? 0 : it->id;
}

// Entries already present are left untouched, so calling this again changes nothing. New ones go
// to the end, so the lists need not be in order of kind.
void SkinProgress::AddMissingKinds() {
    for (int kind = 0; kind <= 4; ++kind) {
        const auto type = static_cast<CustomSkinType>(kind);
        if (FindKind(equipped, type) == equipped.end()) equipped.emplace_back(type);
        if (FindKind(purchased, type) == purchased.end()) purchased.emplace_back(type);
    }
}
