#pragma once
// What an in-level reward pays, its picture, and a timed reward's settings.
#include <memory>

#include "engine/ui/Sprite.h"

enum class RewardType { Money = 0, Flasks = 1 };

struct RewardSprite {
    RewardType rewardType = RewardType::Money;
    std::shared_ptr<const engine::Sprite> sprite;
};

struct TimerRewardData {
    int rewardCount = 0;
    int timeInterval = 0;  // seconds the chest counts before the reward can be taken
    RewardType rewardType = RewardType::Money;
};
