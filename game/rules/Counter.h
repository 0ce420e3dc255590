#pragma once
// The plain counter of a match: the keys found, the hiders left. The level builder creates it and
// shares it; pick-ups and catches change it; views, hiders, the monster and the result screen
// listen. The count is not clamped: the ends are tested after every change, so OnMax (OnMin) is
// raised on every add (remove) that leaves the count at or past that end.
#include "engine/core/Event.h"

class Counter {
public:
    Counter(int current, int maxCount) : _count(current), _maxCount(maxCount) {}

    // The own share grows first (a removal by the local player, such as a catch by the player's
    // monster, is the player's own too), then the count moves by one, OnChange(count, max) is
    // raised, and the count is read again for the end test (a handler may have changed it).
    void AddCounter(bool isMy);
    void RemoveCounter(bool isMy);

    int Count() const { return _count; }
    int MaxCount() const { return _maxCount; }
    int MyCount() const { return _myCount; }

    engine::Event<> OnMax;
    engine::Event<> OnMin;
    engine::Event<int, int> OnChange;  // (new count, maximum)

private:
    int _count;
    int _maxCount;
    int _myCount = 0;
};
