#pragma once
// Turns its object so that its forward axis points at the main camera (taken at its first frame),
// every frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class CameraObserver : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Camera> _camera;
};
