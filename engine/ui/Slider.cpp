#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
const RectTransform* ParentRect(const RectTransform* rect) {
    if (!rect) return nullptr;
    const engine::Transform* parent = rect->GetEntity().Transform().Parent();
    return parent ? parent->GetEntity().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void Slider::SetMinValue(float min) {
    if (std::isnan(min) || min == min_) return;
    min_ = min;
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    if (std::isnan(max) || max == max_) return;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
    const float high = std::max(min_, max_);
    return high > min_ ? Math::InverseLerp(min_, high, value_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    Set(Math::Lerp(min_, std::max(min_, max_), t), true);
}

float Slider::Clamped(float value) const {
    if (std::isnan(value)) return min_;
    if (wholeNumbers_ && std::isfinite(value)) value = static_cast<float>(Math::RoundToInt(value));
    return std::clamp(value, min_, std::max(min_, max_));
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    PlaceParts();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    PlaceParts();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    PlaceParts();
}

void Slider::PlaceParts() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
        fill->SetAnchorMax({t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handle_.Get()) {
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
    }
}

const RectTransform* Slider::SlideArea() const {
    if (const RectTransform* area = ParentRect(handle_.Get())) return area;
    if (const RectTransform* area = ParentRect(fill_.Get())) return area;
    return GetEntity().GetComponent<RectTransform>();
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    const RectTransform* area = SlideArea();
    if (!area) return;
    const std::optional<glm::vec2> local = area->ScreenPointToLocalPoint(screenPoint);
    const float width = area->CanvasRect().Width();
    if (!local || !(width > 0.0f)) return;  // a collapsed area gives no position
    SetNormalizedValue((local->x + area->Pivot().x * width) / width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

bool Slider::OnNavigate(glm::vec2 step) {
    if (step.x == 0.0f || !IsInteractable()) return false;
    const float unit = wholeNumbers_ ? 1.0f : (std::max(min_, max_) - min_) / 10.0f;
    SetValue(value_ + (step.x > 0.0f ? unit : -unit));
    return true;
}

}  // namespace engine
