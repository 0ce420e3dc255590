/*
 * Turns the pages one press at a time and, past the last one, swaps them for the closing page,
 * whose finish button ends the tutorial.
 */
#include "game/tutorial/NibbetTutorial.h"

#include "engine/core/Log.h"
#include "game/core/GameplayType.h"
#include "game/persistence/Progress.h"

namespace {
void SetActive(const engine::Ref<engine::Entity>& entity, bool active) {
    if (engine::Entity* e = entity.Get()) e->SetActive(active);
}
}  // namespace

void NibbetTutorial::GoNext() {
    // With two pages, the first press hides page 0 and shows page 1; the second hides page 1,
    // makes the counter 2 and opens the closing page.
    if (_counter >= 0 && _counter < static_cast<int>(_texts.size())) SetActive(_texts[_counter], false);
    ++_counter;
    if (_counter < static_cast<int>(_texts.size()))
        SetActive(_texts[_counter], true);
    else
        OpenFinishPanel();
}

void NibbetTutorial::OpenFinishPanel() {
    if (_texts.empty()) engine::Log::Warning("NibbetTutorial: " + Name() + " has no pages");
    SetActive(_textsPanel, false);
    SetActive(_findDescription, true);
    // Further presses of the next button come here again; a second listener would run Finish twice
    // per click.
    if (finishBound_) return;
    if (engine::Button* finish = _finishButton.Get()) {
        finish->onClick.AddListener(*this, [this] { Finish(); });
        finishBound_ = true;
    } else {
        engine::Log::Warning("NibbetTutorial: " + Name() + " has no finish button");
    }
}

void NibbetTutorial::Finish() {
    StopTutorial();
    if (GlobalProgress* saved = Saved("the next tutorial step")) saved->tutorialStep = GameplayType::Monster;
}
