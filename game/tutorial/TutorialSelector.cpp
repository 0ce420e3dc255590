/*
 * Starts at most one tutorial: the given side must equal the saved pending step, and that side's
 * tutorial must be set. Otherwise nothing opens.
 */
#include "game/tutorial/TutorialSelector.h"

#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/Progress.h"
#include "game/tutorial/Tutorial.h"

void TutorialSelector::Construct(GameplayType gameplayType) {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) {
        engine::Log::Warning("TutorialSelector: no composition root; no tutorial is shown");
        return;
    }
    if (gameplayType != root->Progress().globalProgress.tutorialStep) return;
    // Every side other than Nibbet gets the monster tutorial.
    Tutorial* tutorial = (gameplayType == GameplayType::Nibbet ? _nibbet : _monsters).Get();
    if (!tutorial) {
        engine::Log::Warning("TutorialSelector: " + Name() + " has no tutorial for this side");
        return;
    }
    tutorial->Construct();
}
