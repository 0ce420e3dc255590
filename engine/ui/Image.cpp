#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::FilledCanvasRect() const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return Rect{};
    Rect r = rect->CanvasRect();
    if (fillMethod_ == engine::FillMethod::Horizontal) r.max.x = r.min.x + r.Width() * fillAmount_;
    return r;
}

}  // namespace engine
