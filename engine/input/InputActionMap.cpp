/*
 * Looks up a map's actions and switches them on or off as a group. The map stores no enabled flag
 * of its own: Enable and Disable pass the call to its actions, and Enabled asks them again each
 * time.
 */
#include "engine/input/InputActionMap.h"

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputNames.h"

namespace engine {

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& a : actions_)
        if (SameName(a->Name(), nameOrId) || a->Id() == nameOrId) return a.get();
    if (throwIfNotFound) {
        const std::string message =
            Str("Input '", asset_.Name(), "': the map '", name_, "' has no action '", nameOrId, "'");
        Log::Error(message);
        throw InputDescriptionError(message);
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    const auto keep = asset_.weak_from_this().lock();  // a cancel callback may let go of the asset
    for (const auto& a : actions_) a->Disable();
}

bool InputActionMap::Enabled() const {
    for (const auto& a : actions_)
        if (a->Enabled()) return true;
    // A map without actions ends here, even after Enable.
    return false;
}

}  // namespace engine
