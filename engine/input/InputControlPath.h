#pragma once
// Control paths of input descriptions: "<Layout>/control/part", "*/{Usage}".
//
// Layouts with devices here: Keyboard (keys by name), Mouse (position, delta, scroll, leftButton,
// rightButton, middleButton, forwardButton, backButton, press), Pointer (position, delta, press: the
// mouse and the primary touch), Gamepad (leftStick, rightStick, dpad, leftTrigger, rightTrigger,
// buttonSouth/East/West/North, leftShoulder, rightShoulder, start, select, leftStickPress,
// rightStickPress) and Touchscreen (touch0..touch9, touch* for every slot, primaryTouch, each with
// position, delta, startPosition, press, tap; position, delta, press and tap alone mean the primary
// touch). Vector controls take a part: x, y, up, down, left, right. The usages {Submit} and
// {Cancel} name the keyboard's enter (and numpad enter) and escape and the gamepad's south and
// east buttons; "*" stands for every layout.
//
// Layouts of devices this platform does not have (pens, joysticks, XR controllers and headsets,
// specific gamepad models, sensors) resolve to no control, silently. Anything else that does not
// resolve gives no control and a reason, which the asset logs once as a warning.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControl.h"

namespace engine {

struct ResolvedControlPath {
    std::vector<InputControl> controls;
    std::string problem;  // empty unless the path is malformed or names an unknown control
};

ResolvedControlPath ResolveControlPath(std::string_view path);

// The layout named by a device path such as "<Gamepad>" or "<XRController>{LeftHand}"; empty when
// the text has no "<...>".
std::string_view DevicePathLayout(std::string_view devicePath);

}  // namespace engine
