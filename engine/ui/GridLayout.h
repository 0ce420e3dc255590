#pragma once
// Lays the active children of its element out in rows of `columns` cells of `cellSize`, `spacing`
// canvas units apart, left to right and top to bottom in sibling order, the whole grid centred on
// the element: copies made at run time under one holder (a panel's buttons, some of them hidden)
// fill the grid without gaps. It places them every late frame, as RowLayout does.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class GridLayout final : public Component {
public:
    int columns = 1;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};

    // Places the children now.
    void Arrange();
    void OnLateFrame() override { Arrange(); }
};

}  // namespace engine
