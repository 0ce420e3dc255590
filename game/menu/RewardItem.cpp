/*
 * Writes one reward step into its widgets, skipping each one that is not set.
 */
#include "game/menu/RewardItem.h"

#include <string>

#include "game/shop/MenuServices.h"

void RewardItem::DrawValues(DailyReward&, bool isActive) {
    if (_rewardText) _rewardText->SetText(std::to_string(_rewardData.rewardCount));
    // Any type other than SoftCurrency is drawn with the HardCurrency icon.
    const PriceType kind =
        _rewardData.rewardType == PriceType::SoftCurrency ? PriceType::SoftCurrency : PriceType::HardCurrency;
    if (_rewardImage) _rewardImage->SetSprite(MenuServices::LookOf(kind).sprite);
    if (_activeFrame) _activeFrame->SetEnabled(isActive);
}
