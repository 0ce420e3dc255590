/*
 * Tracks which tagged characters stand in the volume and switches each one's jump height on at
 * entry and back at exit. Both events go through Apply, which picks the controller the entity
 * carries. The list is the shared state: an entry for a listed character or an exit for an
 * unlisted one changes nothing, so lifts and drops stay paired.
 */
#include "game/mechanics/JumpModifier.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/game/Layers.h"
#include "game/mechanics/TrampolineJumper.h"
#include "game/player/ThirdPersonController.h"

bool JumpModifier::IsInside() const { return InsideCount() > 0; }

// Entries whose reference tests false are not counted, because they stay in the list until the
// next new entry calls DropGone.
int JumpModifier::InsideCount() const {
    return static_cast<int>(
        std::count_if(inside_.begin(), inside_.end(), [](const auto& e) { return bool(e); }));
}

void JumpModifier::DropGone() {
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(), [](const auto& e) { return !e; }),
                  inside_.end());
}

// The offline controller wins when an entity carries both kinds.
bool JumpModifier::Apply(engine::Entity& character, bool lift) {
    if (auto* offline = character.GetComponent<ThirdPersonController>()) {
        if (lift)
            offline->ModifierJumpTrampolin(jumpHeithtModifier);
        else
            offline->StopModifierJumpTrampolin();
        return true;
    }
    if (auto* other = character.GetComponent<TrampolineJumper>()) {
        if (lift)
            other->ModifierJumpTrampolin(jumpHeithtModifier);
        else
            other->StopModifierJumpTrampolin();
        return true;
    }
    return false;
}

void JumpModifier::OnTriggerEnter(engine::Collider& other) {
    engine::Entity& character = other.GetEntity();
    if (!character.CompareTag(Tags::Player)) return;
    engine::Log::Info("Player Inside");
    DropGone();
    // A repeated entry, such as from a second collider of the same entity, ends here without
    // another lift or onEnter.
    if (std::find(inside_.begin(), inside_.end(), &character) != inside_.end()) return;
    inside_.emplace_back(&character);
    Apply(character, true);
    engine::Log::Info("Jump Modifier Activated");
    onEnter.Invoke();
}

void JumpModifier::OnTriggerExit(engine::Collider& other) {
    engine::Entity& character = other.GetEntity();
    if (!character.CompareTag(Tags::Player)) return;
    auto it = std::find(inside_.begin(), inside_.end(), &character);
    if (it == inside_.end()) return;
    inside_.erase(it);
    Apply(character, false);
    onExit.Invoke();
}
