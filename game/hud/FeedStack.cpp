/*
 * Recomputes every row's place each frame, so the rows below a removed one move up.
 */
#include "game/hud/FeedStack.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

void FeedStack::OnLateFrame() {
    float y = 0.0f;
    for (engine::Transform* child : Transform().Children()) {
        auto* rect = child->GetEntity().GetComponent<engine::RectTransform>();
        if (!rect || !child->GetEntity().ActiveSelf()) continue;
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        // With a rowHeight of 60 the rows stand at 0, -60 and -120.
        y -= rowHeight;
    }
}
