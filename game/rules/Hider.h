#pragma once
// Hiding: while a hider has at least one reason to hide (a hiding place, a running Invisible
// booster, a scene binding's Hide) its entity is on the hiding layer, which no monster's sight
// sees. Reasons are counted, so overlapping ones never strand it: the entity goes back to the
// layer it had before the first reason when the last reason ends.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Booster;

class Hider : public engine::Component {
public:
    engine::BoundEvent<> OnHide;       // after the entity moved to the hiding layer
    engine::BoundEvent<> OnShow;       // after it moved back
    engine::BoundEvent<> OnDangerous;  // raised by FindHidePlace

    // One reason starts (Hide) or ends (Show). A Show without a reason to end changes nothing.
    void Hide();
    void Show();
    // The Invisible booster's effect: one reason per booster, however often it is re-applied.
    void ApplyBooster(float value, Booster& booster);
    void StopApplyBooster(Booster& booster);
    void FindHidePlace();

    bool IsHidden() const { return reasons_ > 0; }
    int HideReasons() const { return reasons_; }
    // The layer the entity had before it hid (valid while hidden).
    int OldLayer() const { return _oldLayer; }

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    int _oldLayer = 0;
    int reasons_ = 0;
    // The Invisible boosters now counted as reasons. One destroyed while running (it raises no
    // stop event) ends its reason at the next booster event.
    std::vector<engine::Ref<Booster>> boosters_;
    void DropGoneBoosters();
    engine::Subscription onApply_;
    engine::Subscription onStop_;
};
