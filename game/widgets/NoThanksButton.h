#pragma once
// A decline button that becomes usable only 3 seconds of real time after it is shown (so also on a
// paused result screen). Each time it is enabled it turns unusable and hides its label, and the
// wait starts again; hidden before the wait is over, it stays as it was until it is shown again.
// Its click action is set by content.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class NoThanksButton : public engine::Component {
public:
    static constexpr float kDelaySeconds = 3.0f;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Label> _text;

    // The button's interactable flag and the label's enabled flag.
    void SetButtonState(bool isActive);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    engine::Routine WaitAndEnable();

    engine::RoutineHandle wait_ = 0;
};
