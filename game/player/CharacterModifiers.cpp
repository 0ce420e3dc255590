/*
 * Keeps the running modifiers in one list in start order and answers each query by searching it
 * from the back. Starts append and ends erase, so an older modifier takes over again when a newer
 * one ends.
 */
#include "game/player/CharacterModifiers.h"

#include <iterator>

#include "game/rules/Booster.h"

void CharacterModifiers::OnBoost(float value, Booster& booster) {
    DropLapsedBoosters();
    switch (booster.boosterType) {
        case BoostType::Speed:
            Add(Stat::Speed, Source::Booster, value, &booster);
            break;
        case BoostType::Jump:
            Add(Stat::Jump, Source::Booster, value, &booster);
            break;
        default:
            break;  // Invisible is the hider's
    }
}

void CharacterModifiers::OnStopBoost(Booster& booster) {
    std::erase_if(modifiers_,
                  [&](const Modifier& m) { return m.source == Source::Booster && m.booster == &booster; });
}

void CharacterModifiers::Add(Stat stat, Source source, float value, Booster* booster) {
    if (booster) OnStopBoost(*booster);  // a running booster applied again counts once, as the newest
    modifiers_.push_back(Modifier{stat, source, value, engine::Ref<Booster>(booster)});
}

void CharacterModifiers::End(Stat stat, Source source) {
    for (auto it = modifiers_.rbegin(); it != modifiers_.rend(); ++it) {
        if (it->stat == stat && it->source == source) {
            // A reverse iterator's base is the element after it, so it is advanced once to erase
            // the match itself.
            modifiers_.erase(std::next(it).base());
            return;
        }
    }
}

void CharacterModifiers::DropLapsedBoosters() {
    std::erase_if(modifiers_, [](const Modifier& m) { return m.source == Source::Booster && Lapsed(m); });
}

// The reference is tested first, as a destroyed booster leaves it empty.
bool CharacterModifiers::Lapsed(const Modifier& m) { return !m.booster || !m.booster->IsActiveAndEnabled(); }

float CharacterModifiers::ValueOr(Stat stat, float base) const {
    for (auto it = modifiers_.rbegin(); it != modifiers_.rend(); ++it) {
        if (it->stat != stat) continue;
        // A booster can lapse between two clean-ups, and this const query cannot erase it, so it
        // is passed over.
        if (it->source == Source::Booster && Lapsed(*it)) continue;
        return it->value;
    }
    return base;
}
