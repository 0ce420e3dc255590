#pragma once
// A listener of the "Player" map of PlayerInputActions: one operation per action, called for the
// action's start, perform and cancel phases.
#include "engine/input/InputActionContext.h"

class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;
    virtual void OnMove(const engine::InputActionContext& context) = 0;
    virtual void OnLook(const engine::InputActionContext& context) = 0;
    virtual void OnJump(const engine::InputActionContext& context) = 0;
    virtual void OnPause(const engine::InputActionContext& context) = 0;
    virtual void OnFire(const engine::InputActionContext& context) = 0;
    virtual void OnTouch0(const engine::InputActionContext& context) = 0;
    virtual void OnTouch0Delta(const engine::InputActionContext& context) = 0;
    virtual void OnTouch1Delta(const engine::InputActionContext& context) = 0;
    virtual void OnTouch(const engine::InputActionContext& context) = 0;
};
