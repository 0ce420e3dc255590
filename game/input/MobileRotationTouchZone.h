#pragma once
// The look area of the on-screen controls: on phones it turns finger motion into a look vector,
// reported every frame (also when it is (0, 0)) as the pixels moved since the last frame divided by
// the screen's width and height. The look follows the first finger when it goes down inside the
// zone, else the second finger (the first one is on the joystick); the choice holds until the
// first finger goes down again. On other platforms it reports nothing.
//
// While enabled it runs input actions of its own (the four touch actions of the "Player" map). The
// screen size is taken when it is enabled; a disabled zone that was reporting motion reports (0, 0)
// once, so the look does not keep its last value.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "engine/ui/RectTransform.h"
#include "game/input/PlayerInputActions.h"

class MobileRotationTouchZone : public engine::Component {
public:
    // ---- designer data ----
    engine::Ref<engine::RectTransform> containerRect;  // the zone
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    engine::BoundEvent<glm::vec2> touchZoneOutputEvent;

    // Adds `listener` to touchZoneOutputEvent; it lapses with `receiver`, the object it writes to.
    void Construct(const engine::Object& receiver, std::function<void(glm::vec2)> listener);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    void OnTouchStarted();
    bool InZone(glm::vec2 screenPoint) const;
    void Output(glm::vec2 value);

    std::unique_ptr<PlayerInputActions> _playerInputActions;
    engine::Ref<engine::InputAction> _touch0Pos, _touch0Del, _touch1Del, _touchPress;
    engine::Ref<engine::InputAction> _currentDelta;
    bool _isMobile = false;
    float _screenX = 1.0f;
    float _screenY = 1.0f;
    glm::vec2 lastOutput_{0.0f};
    engine::Subscription touchStarted_;
};
