#pragma once
// One binding of an action map, as the description writes it, with what it resolved to.
//
// Groups: the "groups" text split at ';' (empty names dropped, so ";Gamepad" is the group
// "Gamepad"). A binding mask of one group admits bindings in that group and bindings without any
// group. A composite binding ("2DVector", "2DVector(mode=1)") is followed by its parts ("up",
// "down", "left", "right"), which the mask admits one by one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControl.h"
#include "engine/input/InputProcessor.h"

namespace engine {

enum class InputCompositePart { None, Up, Down, Left, Right };

// How a 2D-vector composite combines its four parts (the number written as "mode=").
//   DigitalNormalized (0, the default): each part is pressed or not; diagonals have length 1.
//   Digital (1): each component is -1, 0 or 1; diagonals are not shortened.
//   Analog (2): the parts' values as they are (right - left, up - down).
enum class Vector2CompositeMode { DigitalNormalized = 0, Digital = 1, Analog = 2 };

struct InputBinding {
    // As written.
    std::string name;  // a composite's name, a part's name ("up"), or empty
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    // Resolved.
    std::vector<std::string> groupList;
    std::vector<InputControl> controls;  // none for a composite itself
    std::vector<InputProcessor> processorList;
    Vector2CompositeMode compositeMode = Vector2CompositeMode::DigitalNormalized;
    InputCompositePart part = InputCompositePart::None;

    bool InGroup(std::string_view group) const;
    // Whether a binding mask of one group (none: no mask) admits this binding.
    bool Admits(const std::optional<std::string>& mask) const;
};

}  // namespace engine
