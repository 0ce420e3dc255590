/*
 * Keeps one subscription to a counter and redraws the label from the values each change delivers.
 */
#include "game/hud/CounterView.h"

#include <string>

#include "game/rules/Counter.h"

void CounterView::Construct(std::shared_ptr<Counter> counter) {
    following_.Reset();
    _keyCounter = std::move(counter);
    if (!_keyCounter) return;
    following_ = _keyCounter->OnChange.Subscribe([this](int current, int max) { DrawCounter(current, max); });
    // The subscription brings only later changes, so the present count is drawn here.
    DrawCounter(_keyCounter->Count(), _keyCounter->MaxCount());
}

void CounterView::DrawCounter(int current, int max) {
    if (auto* label = _keyCounterText.Get())
        label->SetText(std::to_string(current) + "/" + std::to_string(max));
}

void CounterView::OnDestroyed() { following_.Reset(); }
