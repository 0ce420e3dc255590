#pragma once
// The stand-ins of a character's walking speed and jump height: boosters, trampolines and direct
// modifiers. Each start adds one; the value in force is the newest still running, and with none the
// caller's base value, so however they overlap or repeat, ending them all gives the base back (and
// an end without a start changes nothing). A booster re-applied while running counts once; one
// destroyed or deactivated while running (it raises no stop event) no longer counts.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

class Booster;

class CharacterModifiers {
public:
    enum class Stat : std::uint8_t { Speed, Jump };
    enum class Source : std::uint8_t { Booster, Trampoline, Direct };

    // The booster bus: Speed and Jump boosters count, Invisible ones are not the controller's.
    void OnBoost(float value, Booster& booster);
    void OnStopBoost(Booster& booster);
    void Add(Stat stat, Source source, float value, Booster* booster = nullptr);
    // The newest start of that kind ends.
    void End(Stat stat, Source source);
    // Forgets boosters that lapsed without a stop; for good, so one that comes back later is not
    // applied again.
    void DropLapsedBoosters();

    float Speed(float base) const { return ValueOr(Stat::Speed, base); }
    float JumpHeight(float base) const { return ValueOr(Stat::Jump, base); }

private:
    struct Modifier {
        Stat stat;
        Source source;
        float value;
        engine::Ref<Booster> booster;  // for Source::Booster
    };
    static bool Lapsed(const Modifier& m);
    float ValueOr(Stat stat, float base) const;
    std::vector<Modifier> modifiers_;  // in the order they began
};
