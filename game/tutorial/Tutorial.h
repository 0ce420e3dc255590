#pragma once
// A tutorial panel. Construct opens it half a second of game time later: the game pauses, the
// panel shows and the cursor is freed; its next button runs the kind's GoNext. StopTutorial
// resumes the game, hides the panel, locks the cursor and raises OnStopTutorial.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

struct GlobalProgress;

class Tutorial : public engine::Component {
public:
    static constexpr float StartDelay = 0.5f;

    // ---- template fields ----
    engine::Ref<engine::Entity> _tutorialPanel;
    engine::Ref<engine::Button> _nextButton;
    engine::BoundEvent<> OnSkip;  // for the template's own bindings
    engine::BoundEvent<> OnStopTutorial;

    // A second Construct replaces the first (one pending start, one next-button listener).
    void Construct();
    void StartTutorial();
    void StopTutorial();
    virtual void GoNext() = 0;

    bool IsRunning() const { return running_; }

protected:
    // The saved record's global part, or nullptr (logged) without a composition root.
    static GlobalProgress* Saved(const char* what);

private:
    engine::SubscriptionId nextListener_ = 0;
    engine::Ref<engine::Button> listened_;
    engine::DelayedCallId start_ = 0;
    bool running_ = false;
};
