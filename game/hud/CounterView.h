#pragma once
// Shows a match counter as "count/max", redrawn on every change while the view lives.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class Counter;

class CounterView : public engine::Component {
public:
    engine::Ref<engine::Label> _keyCounterText;

    // Follows `counter` (a later Construct replaces the one followed) and draws it at once.
    void Construct(std::shared_ptr<Counter> counter);
    void DrawCounter(int current, int max);

    void OnDestroyed() override;

private:
    std::shared_ptr<Counter> _keyCounter;
    engine::Subscription following_;
};
