/*
 * The next button ends either tutorial; the monster one also records completion when a saved
 * record exists.
 */
#include "game/tutorial/GameplayTutorial.h"

#include "game/persistence/Progress.h"

void GameplayTutorial::GoNext() { StopTutorial(); }

void GameplayMonsterTutorial::GoNext() {
    StopTutorial();
    if (GlobalProgress* saved = Saved("the finished tutorial")) saved->tutorialCompleted = true;
}
