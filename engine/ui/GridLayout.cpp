/*
 * Centres a grid of equal cells on the element by overwriting each active child's anchors, size
 * and position.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayout::Arrange() {
    std::vector<RectTransform*> cells;
    for (engine::Transform* child : Transform().Children())
        if (child->GetEntity().ActiveSelf())
            if (auto* rect = child->GetEntity().GetComponent<RectTransform>()) cells.push_back(rect);
    // Also keeps the clamp below valid, as its upper bound must be at least 1.
    if (cells.empty()) return;
    const int count = static_cast<int>(cells.size());
    const int cols = std::clamp(columns, 1, count);
    // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + cols - 1) / cols;
    const glm::vec2 step = cellSize + spacing;
    const glm::vec2 first{-step.x * static_cast<float>(cols - 1) * 0.5f,
                          step.y * static_cast<float>(rows - 1) * 0.5f};
    for (int i = 0; i < count; ++i) {
        RectTransform* rect = cells[static_cast<std::size_t>(i)];
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(cellSize);
        const int column = i % cols;
        const int row = i / cols;
        const glm::vec2 centre =
            first + glm::vec2(step.x * static_cast<float>(column), -step.y * static_cast<float>(row));
        // Shifts from centre to pivot: a pivot x of 0 with width 100 moves the position 50 left.
        rect->SetAnchoredPosition(centre + cellSize * (rect->Pivot() - glm::vec2(0.5f)));
    }
}

}  // namespace engine
