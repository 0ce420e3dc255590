#pragma once
// One step of the daily reward panel: its amount, its currency's icon and, on the step to claim
// next, the highlight frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menu/RewardData.h"

class DailyReward;

class RewardItem : public engine::Component {
public:
    RewardData _rewardData;
    engine::Ref<engine::Label> _rewardText;
    engine::Ref<engine::Image> _rewardImage;
    engine::Ref<engine::Image> _activeFrame;

    bool IsActive() const { return _activeFrame && _activeFrame->Enabled(); }
    int RewardValue() const { return _rewardData.rewardCount; }
    PriceType RewardType() const { return _rewardData.rewardType; }

    void DrawValues(DailyReward& rewardTimer, bool isActive);
};
