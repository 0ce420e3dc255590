#pragma once
// Lays the active children of its element out in one row, in sibling order, centred on the
// element, `spacing` canvas units apart, each at its own width: copies made at run time under one
// holder (a terminal's slots) stand side by side instead of on top of each other. It places them
// every late frame, so a copy made in a frame has its place before that frame is drawn or pressed.
#include "engine/core/Component.h"

namespace engine {

class RowLayout final : public Component {
public:
    float spacing = 0.0f;

    // Places the children now.
    void Arrange();
    void OnLateFrame() override { Arrange(); }
};

}  // namespace engine
