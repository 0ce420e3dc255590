#pragma once
// Moves and presses the UI's selection (EventSystem.h) with the "UI" map of the game's input
// description: Navigate steps the event system on this entity once when pushed past half way, then,
// while held the same way, again after kRepeatDelay and every kRepeatInterval of real time (panels
// pause the game); Submit presses the selected selectable once per press. A direction already held
// when navigation became active (the walking stick as the result screen opens) does not repeat.
//
// When it acts: only while the cursor is free and no text field has the focus. In a match on a
// desktop the cursor is locked, and the keys and the stick the character walks and jumps with are
// bound to Navigate and Submit too; the panels that ask for a choice (the result screen, the pause
// panel, the rewards) free the cursor. On a phone the cursor is never locked, but a match's HUD
// shows no selectable until such a panel opens. A text field's typing uses the same keys.
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/input/PlayerInputActions.h"

class UINavigationInput : public engine::Component {
public:
    static constexpr double kRepeatDelay = 0.5;
    static constexpr double kRepeatInterval = 0.15;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    bool Acting() const;

    std::unique_ptr<PlayerInputActions> actions_;
    engine::Subscription submitted_;
    glm::vec2 held_{0.0f};   // the step held down, zero when none
    double nextStep_ = 0.0;  // real time of the held step's next repeat
    bool heldActs_ = false;  // whether the held step began while navigation was active
};
