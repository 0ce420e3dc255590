#pragma once
// A reward chest. From its first frame it counts seconds of real time (so also while the game is
// paused) for as long as its object is active, raising OnTick with the count; its items unlock as
// the count passes their intervals. Walking into its trigger opens its panel (pausing the game);
// closing the panel resumes and saves the progress. Claims pay into the counters the items were
// handed; they do not save.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/rewards/RewardType.h"

class CurrencyCounter;
class Trigger;

class TimerReward : public engine::Component {
public:
    static constexpr float ForcedTime = 60.0f;

    engine::Ref<engine::Entity> _rewardPanel;
    engine::Ref<Trigger> _chestTrigger;
    engine::Ref<engine::Button> _closeButton;
    std::vector<RewardSprite> _sprites;

    engine::Event<> OnClaim;
    engine::Event<float> OnTick;

    void Claim(int rewardValue, RewardType rewardType, const std::shared_ptr<CurrencyCounter>& money,
               const std::shared_ptr<CurrencyCounter>& flasks);
    // The first listed sprite of that type; nullptr (logged) when none is listed.
    std::shared_ptr<const engine::Sprite> GetSprite(RewardType rewardType) const;
    void ShowRewardPanel();
    void HideRewardPanel();
    void ForceSetTimer() { _timer = ForcedTime; }

    float Timer() const { return _timer; }

    void OnFirstFrame() override;

private:
    engine::Routine Count();

    float _timer = 0.0f;
};
