#pragma once
// Stacks the rows of the caught feed (CatcherView) one under the other, the oldest on top, `rowHeight`
// apart, so catches close together stay readable; each row still removes itself after its time.
// Only active children with a RectTransform count; it lays them out after the frame's changes.
#include "engine/core/Component.h"

class FeedStack final : public engine::Component {
public:
    float rowHeight = 60.0f;

    void OnLateFrame() override;
};
