#pragma once
// A rectangle filled with a colour, or with a sprite tinted by it. A horizontal fill shows the left
// fillAmount part of the rectangle (progress bars, timers).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal };

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const std::shared_ptr<const engine::Sprite>& Sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const engine::Sprite> sprite) { sprite_ = std::move(sprite); }

    engine::FillMethod FillMethod() const { return fillMethod_; }
    void SetFillMethod(engine::FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float amount);

    // The part of the rectangle that is drawn, in canvas units.
    Rect FilledCanvasRect() const;

private:
    std::shared_ptr<const engine::Sprite> sprite_;
    engine::FillMethod fillMethod_ = engine::FillMethod::None;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
