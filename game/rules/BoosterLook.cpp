/*
 * Picks the crystal's material once, on the first frame, from the Booster on the same entity. A
 * later change of boosterType does not recolour it.
 */
#include "game/rules/BoosterLook.h"

#include <array>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/render/Material.h"
#include "game/rules/Booster.h"

namespace {
engine::MaterialRef Mat(std::string name, glm::vec4 color) {
    return std::make_shared<engine::Material>(engine::Material{std::move(name), color});
}
}  // namespace

glm::vec4 BoosterLook::BoostColor(BoostType type) {
    switch (type) {
        case BoostType::Speed:
            return {1.0f, 0.62f, 0.1f, 1};
        case BoostType::Jump:
            return {0.3f, 0.95f, 0.35f, 1};
        case BoostType::Invisible:
            return {0.7f, 0.45f, 1.0f, 0.6f};
    }
    // White stands for a value outside the enumeration.
    return {1, 1, 1, 1};
}

void BoosterLook::OnFirstFrame() {
    auto* booster = GetEntity().GetComponent<Booster>();
    if (!booster || !crystal) return;
    // One material per kind, shared by every crystal of that kind.
    static const std::array<engine::MaterialRef, kBoostTypeCount> materials = {
        Mat("Booster/Speed", BoostColor(BoostType::Speed)), Mat("Booster/Jump", BoostColor(BoostType::Jump)),
        Mat("Booster/Invisible", BoostColor(BoostType::Invisible))};
    // The kind is the array index, so the materials must be listed in the order of the enum
    // values: Jump is 1 and takes the second entry. A value outside the array leaves the crystal's
    // material as it was.
    const int kind = static_cast<int>(booster->boosterType);
    if (kind >= 0 && kind < kBoostTypeCount) crystal->SetMaterial(materials[kind]);
}
