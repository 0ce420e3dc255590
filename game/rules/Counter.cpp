/*
 * Changes the counts before raising any event, so a handler that calls Count() reads the new
 * value.
 */
#include "game/rules/Counter.h"

void Counter::AddCounter(bool isMy) {
    if (isMy) ++_myCount;
    ++_count;
    OnChange.Raise(_count, _maxCount);
    if (_count >= _maxCount) OnMax.Raise();
}

void Counter::RemoveCounter(bool isMy) {
    if (isMy) ++_myCount;
    --_count;
    OnChange.Raise(_count, _maxCount);
    if (_count <= 0) OnMin.Raise();
}
