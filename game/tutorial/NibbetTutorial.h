#pragma once
// The hider's paged tutorial: each press of the next button turns a page; after the last one the
// closing page shows with its finish button, which resumes the game and moves the saved tutorial
// step on to the monster side (in memory; the next save of the progress stores it).
#include <vector>

#include "game/tutorial/Tutorial.h"

class NibbetTutorial : public Tutorial {
public:
    // ---- template fields ----
    std::vector<engine::Ref<engine::Entity>>
        _texts;  // the pages in order; the first one shown by the template
    engine::Ref<engine::Entity> _textsPanel;
    engine::Ref<engine::Entity> _findDescription;  // the closing page
    engine::Ref<engine::Button> _finishButton;

    void GoNext() override;
    void OpenFinishPanel();

    int Counter() const { return _counter; }

private:
    void Finish();

    int _counter = 0;
    bool finishBound_ = false;  // the finish button is listened to once, however often the panel opens
};
