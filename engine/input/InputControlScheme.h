#pragma once
// A control scheme of an input description: a binding group and the devices it wants.
//
// A device requirement names a layout ("<Keyboard>"); it is met when a connected device has that
// layout, or when it is optional. A requirement marked "isOR" is an alternative to the one before
// it: of such a chain, one member being met is enough. A scheme is usable when all its
// requirements are met and at least one device it lists is connected, so a scheme of optional
// devices needs one of them and a scheme that lists none is never picked by itself.
#include <string>
#include <vector>

namespace engine {

class InputDevice;
class InputDevices;

struct InputDeviceRequirement {
    std::string devicePath;
    bool isOptional = false;
    bool isOR = false;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<InputDeviceRequirement> devices;

    // Whether the scheme lists the layout of `device`.
    bool SupportsDevice(const InputDevice& device) const;
    bool IsUsable(const InputDevices& devices) const;
};

}  // namespace engine
