#pragma once
// The steps of the first games. The saved progress keeps the pending step as a GameplayType
// (tutorialStep) with a tutorialCompleted flag; this enumeration names the steps for designers.
enum class TutorialStep { People = 0, Monster = 1, Complete = 2 };
