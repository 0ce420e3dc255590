/*
 * Matches a scheme's device list against one device or against everything connected, comparing
 * layout names and not particular devices.
 */
#include "engine/input/InputControlScheme.h"

#include "engine/input/InputControlPath.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputNames.h"

namespace engine {

bool InputControlScheme::SupportsDevice(const InputDevice& device) const {
    for (const auto& r : devices)
        if (SameName(DevicePathLayout(r.devicePath), device.Layout())) return true;
    return false;
}

bool InputControlScheme::IsUsable(const InputDevices& present) const {
    bool anyConnected = false;
    bool chainMet = true;  // the chain of alternatives being read
    bool allMet = true;
    // With Keyboard, Mouse (isOR) and Gamepad listed and only a mouse connected, the first chain
    // is met through the mouse, but the gamepad's chain is not, so the result is false.
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const auto& r = devices[i];
        const bool connected = present.HasConnected(DevicePathLayout(r.devicePath));
        anyConnected = anyConnected || connected;
        const bool met = connected || r.isOptional;
        if (i > 0 && r.isOR) {
            chainMet = chainMet || met;
        } else {
            if (i > 0) allMet = allMet && chainMet;
            chainMet = met;
        }
    }
    // The last chain has no successor to close it inside the loop.
    if (!devices.empty()) allMet = allMet && chainMet;
    return allMet && anyConnected;
}

}  // namespace engine
