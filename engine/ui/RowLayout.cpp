#include "engine/ui/RowLayout.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RowLayout::Arrange() {
    std::vector<RectTransform*> row;
    for (engine::Transform* child : Transform().Children())
        if (child->GetEntity().ActiveSelf())
            if (auto* rect = child->GetEntity().GetComponent<RectTransform>()) row.push_back(rect);
    if (row.empty()) return;
    float width = spacing * static_cast<float>(row.size() - 1);
    for (const RectTransform* rect : row) width += rect->SizeDelta().x;
    float left = -width * 0.5f;
    for (RectTransform* rect : row) {
        const glm::vec2 size = rect->SizeDelta();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({left + size.x * rect->Pivot().x, size.y * (rect->Pivot().y - 0.5f)});
        left += size.x + spacing;
    }
}

}  // namespace engine
