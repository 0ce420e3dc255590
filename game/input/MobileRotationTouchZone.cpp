/*
 * Turns touch motion into a look vector. Activation builds a private set of input actions and
 * takes the first finger's delta as the source; a touch start then picks the source again by where
 * the finger landed. Each frame on mobile, the chosen delta is read, inverted if asked, scaled and
 * sent through Output, which also remembers it for deactivation.
 */
#include "game/input/MobileRotationTouchZone.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Screen.h"
#include "game/core/EntryPoint.h"

void MobileRotationTouchZone::Construct(const engine::Object& receiver,
                                        std::function<void(glm::vec2)> listener) {
    touchZoneOutputEvent.AddListener(receiver, std::move(listener));
}

void MobileRotationTouchZone::OnActivate() {
    const EntryPoint* root = EntryPoint::Instance();
    if (!root)
        engine::Log::Warning(
            engine::Str("MobileRotationTouchZone '", Name(), "': no EntryPoint; not mobile"));
    // With no root the zone counts as not mobile: the actions below are still built, but OnFrame
    // returns at once.
    _isMobile = root && root->IsMobile();
    // Never divide by less than a pixel.
    const glm::vec2 screen = engine::Screen::Size();
    _screenX = std::max(1.0f, screen.x);
    _screenY = std::max(1.0f, screen.y);
    _playerInputActions = std::make_unique<PlayerInputActions>();
    _touch0Pos = _playerInputActions->Player.Touch0();
    _touch0Del = _playerInputActions->Player.Touch0Delta();
    _touch1Del = _playerInputActions->Player.Touch1Delta();
    _touchPress = _playerInputActions->Player.Touch();
    _currentDelta = _touch0Del;
    touchStarted_ =
        _touchPress->OnStarted().Subscribe([this](const engine::InputActionContext&) { OnTouchStarted(); });
    _playerInputActions->Enable();
}

void MobileRotationTouchZone::OnDeactivate() {
    // The subscription ends before the actions go, because its callback reads them through `this`.
    touchStarted_.Reset();
    if (_playerInputActions) _playerInputActions->Dispose();
    _playerInputActions.reset();
    if (_isMobile && lastOutput_ != glm::vec2(0.0f)) Output(glm::vec2(0.0f));
}

void MobileRotationTouchZone::OnTouchStarted() {
    const glm::vec2 position = _touch0Pos ? _touch0Pos->ReadValue<glm::vec2>() : glm::vec2(0.0f);
    _currentDelta = InZone(position) ? _touch0Del : _touch1Del;
}

bool MobileRotationTouchZone::InZone(glm::vec2 screenPoint) const {
    // Without a zone rectangle no touch is inside, so the look follows the second finger.
    if (!containerRect) return false;
    const std::optional<glm::vec2> local = containerRect->ScreenPointToLocalPoint(screenPoint);
    if (!local) return false;
    // The zone's bounds around its pivot; the far edges belong to the neighbours.
    const engine::Rect rect = containerRect->CanvasRect();
    // A 400 by 300 zone with pivot (0.5, 0.5) has min (-200, -150): x = -200 is inside, x = 200 is
    // not.
    const glm::vec2 min = -rect.Size() * containerRect->Pivot();
    return local->x >= min.x && local->x < min.x + rect.Width() && local->y >= min.y &&
           local->y < min.y + rect.Height();
}

void MobileRotationTouchZone::OnFrame() {
    if (!_isMobile) return;
    glm::vec2 delta = _currentDelta ? _currentDelta->ReadValue<glm::vec2>() : glm::vec2(0.0f);
    if (invertXOutputValue) delta.x = -delta.x;
    if (invertYOutputValue) delta.y = -delta.y;
    // On a 1920 by 1080 screen, 96 pixels sideways give 0.05.
    Output(glm::vec2(delta.x / _screenX, delta.y / _screenY));
}

void MobileRotationTouchZone::Output(glm::vec2 value) {
    lastOutput_ = value;
    touchZoneOutputEvent.Invoke(value);
}
