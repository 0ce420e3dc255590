#pragma once
// Starts analytics on its first frame once its dependencies check out.
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class AnalyticsInit : public engine::Component {
public:
    bool IsInitialized() const { return _isInitialized; }
    void OnFirstFrame() override;
    const engine::Task<void>& Starting() const { return starting_; }

private:
    engine::Task<void> Start();
    bool _isInitialized = false;
    engine::Task<void> starting_;
};
