/*
 * Runs the life of a tutorial panel: Construct schedules the start and binds the next button,
 * StartTutorial pauses and shows, StopTutorial resumes and hides. Derived kinds supply GoNext and
 * reach the progress record through Saved.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/Progress.h"

void Tutorial::Construct() {
    // An id of 0 means no start is pending; the delayed call clears it on running, so a later
    // Construct does not cancel a finished call.
    if (start_ != 0) CancelInvoke(start_);
    start_ = Invoke(
        [this] {
            start_ = 0;
            StartTutorial();
        },
        StartDelay);
    // The listener leaves the button it was added to, which need not be the one `_nextButton`
    // refers to now.
    if (engine::Button* old = listened_.Get()) old->onClick.RemoveListener(nextListener_);
    listened_.Reset();
    if (engine::Button* next = _nextButton.Get()) {
        nextListener_ = next->onClick.AddListener(*this, [this] { GoNext(); });
        listened_ = next;
    } else {
        engine::Log::Warning("Tutorial: " + Name() + " has no next button");
    }
}

void Tutorial::StartTutorial() {
    running_ = true;
    GetWorld().SetTimeScale(0.0f);
    if (engine::Entity* panel = _tutorialPanel.Get())
        panel->SetActive(true);
    else
        engine::Log::Warning("Tutorial: " + Name() + " has no panel");
    if (EntryPoint* root = EntryPoint::Instance()) root->Cursor().Unlock();
}

void Tutorial::StopTutorial() {
    running_ = false;
    GetWorld().SetTimeScale(1.0f);
    if (engine::Entity* panel = _tutorialPanel.Get()) panel->SetActive(false);
    if (EntryPoint* root = EntryPoint::Instance()) root->Cursor().Lock();
    // Raised last, so listeners find the game resumed and the panel hidden.
    OnStopTutorial.Invoke();
}

GlobalProgress* Tutorial::Saved(const char* what) {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) {
        engine::Log::Warning(std::string("Tutorial: no composition root; ") + what + " is not recorded");
        return nullptr;
    }
    return &root->Progress().globalProgress;
}
