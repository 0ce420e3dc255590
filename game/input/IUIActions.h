#pragma once
// A listener of the "UI" map of PlayerInputActions: one operation per action, called for the
// action's start, perform and cancel phases.
#include "engine/input/InputActionContext.h"

class IUIActions {
public:
    virtual ~IUIActions() = default;
    virtual void OnNavigate(const engine::InputActionContext& context) = 0;
    virtual void OnSubmit(const engine::InputActionContext& context) = 0;
    virtual void OnCancel(const engine::InputActionContext& context) = 0;
    virtual void OnPoint(const engine::InputActionContext& context) = 0;
    virtual void OnClick(const engine::InputActionContext& context) = 0;
    virtual void OnScrollWheel(const engine::InputActionContext& context) = 0;
    virtual void OnMiddleClick(const engine::InputActionContext& context) = 0;
    virtual void OnRightClick(const engine::InputActionContext& context) = 0;
    virtual void OnTrackedDevicePosition(const engine::InputActionContext& context) = 0;
    virtual void OnTrackedDeviceOrientation(const engine::InputActionContext& context) = 0;
};
